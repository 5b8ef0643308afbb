#include "acquisition/startupchecks.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

namespace StartupChecks {

qint64 bytesAvailable(const QString& folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

bool isEnoughSpace(qint64 bytes)
{
    return bytes >= kMinimumFreeBytes;
}

bool writeProbeFile(const QString& folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("test.fil")));
    const bool written = probe.open(QIODevice::ReadWrite | QIODevice::Truncate) && probe.write("test", 4) == 4
                         && probe.flush();
    probe.close();
    return written;
}

Problem check(const QString& folder, const FreeSpaceProbe& freeSpace)
{
    if (!isEnoughSpace(freeSpace(folder)))
        return Problem::NotEnoughSpace;
    if (!writeProbeFile(folder))
        return Problem::NotWriteable;
    return Problem::None;
}

Problem storageProblem(const QString& folder, const FreeSpaceProbe& freeSpace)
{
    return isEnoughSpace(freeSpace(folder)) ? Problem::NotWriteable : Problem::NotEnoughSpace;
}

} // namespace StartupChecks
