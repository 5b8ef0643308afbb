#include "platform/outputlock.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {

#ifndef Q_OS_WIN

bool markOutputInUse(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // A lock of the descriptor's open file: it goes when the last descriptor
    // of it closes, at the latest when the process ends.
    int result;
    do
        result = ::flock(fd, LOCK_SH | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool removeEndedOutput(const QString& path, const QDateTime& changedBefore, QString* problem)
{
    QString reason;
    bool removed = false;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat opened;
    if (fd < 0) {
        reason = errno == ELOOP ? QStringLiteral("it is a symbolic link")
                                : QStringLiteral("it cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    } else if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        reason = QStringLiteral("it is not a plain file");
    } else if (opened.st_uid != ::geteuid()) {
        reason = QStringLiteral("it belongs to another user");
    } else if (qint64(opened.st_mtime) >= changedBefore.toSecsSinceEpoch()) {
        // Its program may not have started yet, and so not marked it.
        reason = QStringLiteral("it was changed too recently");
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason = QStringLiteral("its program still runs");
    } else {
        // Removed under the lock, and only when the name still is this file.
        struct stat named;
        if (::lstat(name.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            removed = ::unlink(name.constData()) == 0;
        if (!removed)
            reason = QStringLiteral("it cannot be removed");
    }
    if (fd >= 0)
        ::close(fd);
    if (problem)
        *problem = reason;
    return removed;
}

#else

// Not done here: such files stay where they are, as they always have.
bool markOutputInUse(int)
{
    return false;
}

bool removeEndedOutput(const QString& path, const QDateTime&, QString* problem)
{
    Q_UNUSED(path)
    if (problem)
        *problem = QStringLiteral("output files are not removed on this system");
    return false;
}

#endif

} // namespace Platform
