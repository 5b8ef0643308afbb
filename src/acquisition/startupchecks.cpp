#include "acquisition/startupchecks.h"

#include <QDir>

#include "platform/platform.h"
#include "platform/safefile.h"

namespace StartupChecks {

qint64 bytesAvailable(const QString& folder)
{
    // Not QStorageInfo: it first looks the folder's mount up in the mount table,
    // and a folder whose mount is not listed there (a chroot, some containers)
    // would read as a full disk.
    return Platform::bytesAvailable(folder);
}

bool isEnoughSpace(qint64 bytes)
{
    return bytes >= kMinimumFreeBytes;
}

bool writeProbeFile(const QString& folder)
{
    // Written as every other file is: a fresh file renamed over "test.fil", so
    // that a link planted under that name in a shared folder is replaced, never
    // written through, and a folder that takes the name but not the bytes (a
    // full disk) fails here rather than on the first image.
    return SafeFile::writeFile(QDir(folder).filePath(QStringLiteral("test.fil")), QByteArrayLiteral("test"));
}

Problem check(const QString& folder, const FreeSpaceProbe& freeSpace)
{
    return examine(folder, freeSpace).problem;
}

Report examine(const QString& folder, const FreeSpaceProbe& freeSpace)
{
    Report report;
    report.folder = folder;
    report.freeBytes = freeSpace(folder);
    if (!isEnoughSpace(report.freeBytes))
        report.problem = Problem::NotEnoughSpace;
    else if (!writeProbeFile(folder))
        report.problem = Problem::NotWriteable;
    return report;
}

Problem storageProblem(const QString& folder, const FreeSpaceProbe& freeSpace)
{
    return examineStorage(folder, freeSpace).problem;
}

Report examineStorage(const QString& folder, const FreeSpaceProbe& freeSpace)
{
    Report report;
    report.folder = folder;
    report.freeBytes = freeSpace(folder);
    report.problem = isEnoughSpace(report.freeBytes) ? Problem::NotWriteable : Problem::NotEnoughSpace;
    return report;
}

} // namespace StartupChecks
