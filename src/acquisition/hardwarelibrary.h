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
#include <vector>

#include "acquisition/setuphardwareunit.h"
#include "platform/libraryimage.h"

// The driver library handle of the sensor session: loads "VeltraXRayHardware" from
// the base directory, resolves its exports by name, enumerates its units and
// unloads it again. It knows nothing of what the units do.
class HardwareLibrary
{
public:
    explicit HardwareLibrary(const QString& fileName = QStringLiteral("VeltraXRayHardware"));
    ~HardwareLibrary();

    // Where the library is looked for; by default the file name given at
    // construction in the base directory.
    void setLocation(const QDir& folder, const QString& fileName);
    // Creates the handle for the library in baseDirectory unless one exists;
    // the library itself loads on the first symbol lookup. Returns the handle's
    // error text at that moment (for the log line).
    QString prepare(const QDir& baseDirectory);
    // The same in the folder set by setLocation (the base directory when none).
    QString prepare();
    bool isLoaded() const { return m_library != nullptr; }
    QString errorString() const;
    // Where the library lies in memory (after a symbol lookup has loaded it).
    Platform::LibraryImage image();

    // A fresh enumeration leaving out the ignored units. ok is false when the
    // export is missing (the caller then wires nothing).
    QVector<QPointer<QObject>> reenumerate(const QStringList& ignoreList, bool* ok);
    // The units the library knows now (for disconnecting before a reset).
    QVector<QPointer<QObject>> enumerate();
    // The same units as the setup dialog lists them (SetupHardwareListing).
    // Nothing when no library is loaded or it lacks enumVELTRAHardware; an
    // empty list when it has no units.
    std::optional<QVector<SetupHardwareUnit>> listUnits();
    // resetVELTRAHardware, then drop the handle but keep the library mapped
    // until unloadReleased(): calls the units queued before they were
    // disconnected may still carry the driver's data. Without the reset
    // export the library stays loaded for good: its units live on, timers and
    // threads running in its code.
    void resetAndRelease();
    // Unloads what resetAndRelease() kept. The session calls it from the
    // event loop once every call queued before the release has been delivered.
    void unloadReleased();
    bool hasReleased() const { return !m_released.empty(); }
    // Never unloads what resetAndRelease() kept: something of the library may
    // still be called (it left objects or threads behind, or the process ends).
    void keepReleased();
    // A library was kept loaded at a reset: loading it again finds it as it is.
    bool isKept() const { return !m_kept.empty(); }

    // A copy of a text from the driver that shares nothing with it: a
    // QString made from a literal of the driver lives in the driver's
    // read-only data, and a shallow copy of it would outlive the unload.
    static QString ownCopy(const QString& text);
    static QStringList ownCopy(const QStringList& texts);

    // File name of the library for ignore-list entries ("<unit>]-[<file>").
    QString libraryFileName() const;

private:
    QFunctionPointer resolve(const char* name);
    // enumVELTRAHardware's answer; null with *exported false without the export.
    const QVector<QPointer<QObject>>* enumeration(bool* exported);

    QString m_fileName;
    std::optional<QDir> m_folder;
    std::unique_ptr<QLibrary> m_library;
    std::vector<std::unique_ptr<QLibrary>> m_released;
    // Handles never destroyed: with no handle left, Qt's own clean-up at exit
    // could unload the library.
    std::vector<QLibrary*> m_kept;
};
