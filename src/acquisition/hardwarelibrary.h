#pragma once

#include <QDir>
#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

#include "acquisition/setuphardwareunit.h"

// The driver library handle of the main window: loads "VeltraXRayHardware" from
// the base directory, resolves its exports by name, enumerates its units and
// unloads it again. It knows nothing of what the units do.
class HardwareLibrary
{
public:
    explicit HardwareLibrary(const QString& fileName = QStringLiteral("VeltraXRayHardware"));
    ~HardwareLibrary();

    // Creates the handle for the library in baseDirectory unless one exists;
    // the library itself loads on the first symbol lookup. Returns the handle's
    // error text at that moment (for the log line).
    QString prepare(const QDir& baseDirectory);
    bool isLoaded() const { return m_library != nullptr; }
    QString errorString() const;

    // A fresh enumeration leaving out the ignored units. ok is false when the
    // export is missing (the caller then wires nothing).
    QVector<QPointer<QObject>> reenumerate(const QStringList& ignoreList, bool* ok);
    // The units the library knows now (for disconnecting before a reset).
    QVector<QPointer<QObject>> enumerate();
    // The same units as the setup dialog lists them (SetupHardwareListing).
    // Nothing when no library is loaded or it lacks enumVELTRAHardware; an
    // empty list when it has no units.
    std::optional<QVector<SetupHardwareUnit>> listUnits();
    // resetVELTRAHardware and unload when the library has it; drop the handle.
    void resetAndUnload();

    // File name of the library for ignore-list entries ("<unit>]-[<file>").
    QString libraryFileName() const;

private:
    QFunctionPointer resolve(const char* name);
    // enumVELTRAHardware's answer; null with *exported false without the export.
    const QVector<QPointer<QObject>>* enumeration(bool* exported);

    QString m_fileName;
    std::unique_ptr<QLibrary> m_library;
};
