#pragma once

#include "dicom/dicomentry.h"

#include <QDir>
#include <QLibrary>
#include <QString>

#include <mutex>

// Loads the DICOM library from a folder (the base directory) once per process
// and returns its entry table, or nullptr with the reason. Only the callers
// that need DICOM include this; the library is never unloaded.
namespace DicomLoader {

inline const KrixDicomEntries* load(const QDir& folder, QString* error)
{
    // The window thread (connection test) and the outbox's worker may ask at once.
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    static QLibrary* library = nullptr;
    static const KrixDicomEntries* entries = nullptr;
    if (entries)
        return entries;
    if (!library)
        library = new QLibrary(folder.filePath(QStringLiteral("krixdicom")));
    auto entry = reinterpret_cast<KrixDicomEntryFunction>(library->resolve(KRIX_DICOM_ENTRY));
    if (!entry) {
        if (error)
            *error = library->errorString();
        return nullptr;
    }
    const KrixDicomEntries* table = entry();
    if (!table || table->version != krixDicomVersion) {
        if (error)
            *error = QStringLiteral("%1 is of another version (%2, this KRIX needs %3)")
                         .arg(library->fileName())
                         .arg(table ? table->version : 0)
                         .arg(int(krixDicomVersion));
        return nullptr;
    }
    entries = table;
    return entries;
}

} // namespace DicomLoader
