#include "sharedmemoryattachments.h"

#include <QFile>
#include <QSharedMemory>

#ifdef Q_OS_WIN

namespace KrixPlatform {

// A Windows file mapping disappears with the last handle, also when its
// process is killed, so a segment that can be attached always has a holder.
int sharedMemoryAttachments(const QSharedMemory&)
{
    return -1;
}

} // namespace KrixPlatform

#else

#include <sys/ipc.h>
#include <sys/shm.h>

namespace KrixPlatform {

// System V segments outlive their processes; the kernel keeps the count of
// attached processes, and a killed process no longer counts.
int sharedMemoryAttachments(const QSharedMemory& segment)
{
    if (!segment.isAttached())
        return -1;
    // Qt names the System V segment with ftok() of the file that nativeKey()
    // names and the project id 'Q'.
    const key_t key = ftok(QFile::encodeName(segment.nativeKey()).constData(), 'Q');
    if (key == -1)
        return -1;
    const int id = shmget(key, 0, 0);
    if (id == -1)
        return -1;
    shmid_ds info;
    if (shmctl(id, IPC_STAT, &info) != 0)
        return -1;
    // Not the segment we hold (a Qt built for POSIX memory): we cannot tell.
    if (info.shm_segsz != size_t(segment.size()))
        return -1;
    return int(info.shm_nattch);
}

} // namespace KrixPlatform

#endif
