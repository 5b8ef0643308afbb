#pragma once

#include <QString>

#include <functional>

// The checks of the image folder before the driver library is loaded: enough
// free space, and a file that can really be written there. A sensor armed
// over a folder that cannot take its image would lose the exposure.
namespace StartupChecks {

enum class Problem { None, NotEnoughSpace, NotWriteable };

// More than 100 MiB must be free.
constexpr qint64 kMinimumFreeBytes = 104857601;

// Bytes available to the user in a folder, or -1 when the file system cannot
// tell. The window takes it as a service so that tests can pretend.
typedef std::function<qint64(const QString& folder)> FreeSpaceProbe;
qint64 bytesAvailable(const QString& folder);

// A failed query (negative) is not enough either.
bool isEnoughSpace(qint64 bytes);

// Writes "test" into a fresh file of the folder, synced, and renames it over
// "test.fil" (whatever was under that name, a link included, is replaced).
// The file stays: the next check replaces it again.
bool writeProbeFile(const QString& folder);

// Free space first; the probe file only when there is enough.
Problem check(const QString& folder, const FreeSpaceProbe& freeSpace);

// What a check found, with what the user needs to mend it: the folder, the
// bytes free there (-1 when the file system cannot tell) and the bytes needed.
struct Report
{
    Problem problem = Problem::None;
    QString folder;
    qint64 freeBytes = -1;
    qint64 neededBytes = kMinimumFreeBytes;

    bool operator==(const Report& other) const
    {
        return problem == other.problem && folder == other.folder && freeBytes == other.freeBytes
            && neededBytes == other.neededBytes;
    }
};

// The same checks as check(), told in full.
Report examine(const QString& folder, const FreeSpaceProbe& freeSpace);

// Why an image could not be stored in a folder that passed the checks
// earlier: full now, or else no longer writable.
Problem storageProblem(const QString& folder, const FreeSpaceProbe& freeSpace);
// The same, told in full.
Report examineStorage(const QString& folder, const FreeSpaceProbe& freeSpace);

} // namespace StartupChecks
