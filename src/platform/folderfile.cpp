#include "platform/folderfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {

namespace {

#ifndef Q_OS_WIN
// Opens and checks; the descriptor stays open for the caller (-1 on refusal).
int openChecked(const QString& path, const FolderFileRules& rules, FolderFileResult* result, QString* problem,
                qint64* size)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            *result = FolderFileResult::Missing;
            *problem = QStringLiteral("it does not exist");
        } else if (error == ELOOP) {
            *result = FolderFileResult::Refused;
            *problem = QStringLiteral("it is a symbolic link");
        } else {
            *result = FolderFileResult::Unreadable;
            *problem = QStringLiteral("it cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
        }
        return -1;
    }
    struct stat status;
    *result = FolderFileResult::Refused;
    if (::fstat(fd, &status) != 0) {
        *result = FolderFileResult::Unreadable;
        *problem = QStringLiteral("its kind cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    } else if (!S_ISREG(status.st_mode)) {
        *problem = QStringLiteral("it is not a plain file");
    } else if (rules.ownedByUser && status.st_uid != ::geteuid()) {
        *problem = QStringLiteral("it belongs to user %1, not to this user (%2)").arg(status.st_uid).arg(::geteuid());
    } else if (status.st_size > rules.maxSize) {
        *problem = QStringLiteral("it is larger than %1 bytes").arg(rules.maxSize);
    } else {
        *size = status.st_size;
        return fd;
    }
    ::close(fd);
    return -1;
}
#endif

} // namespace

FolderFileResult readFolderFile(const QString& path, const FolderFileRules& rules, QByteArray* content,
                                QString* problem)
{
    content->clear();
    problem->clear();
#ifndef Q_OS_WIN
    FolderFileResult result = FolderFileResult::Unreadable;
    qint64 size = 0;
    const int fd = openChecked(path, rules, &result, problem, &size);
    if (fd < 0)
        return result;
    // A plain file does not block; reading goes on to the real end, which may
    // have moved since fstat (a file still growing is read up to the limit).
    QByteArray bytes;
    bytes.resize(int(std::min<qint64>(size, rules.maxSize)) + 1);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > rules.maxSize)
                break;
            bytes.resize(int(std::min<qint64>(rules.maxSize + 1, qint64(bytes.size()) * 2 + 4096)));
        }
        const ssize_t count = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            *problem = QStringLiteral("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return FolderFileResult::Unreadable;
        }
        if (count == 0)
            break;
        total += count;
    }
    ::close(fd);
    if (total > rules.maxSize) {
        *problem = QStringLiteral("it is larger than %1 bytes").arg(rules.maxSize);
        return FolderFileResult::Refused;
    }
    bytes.resize(int(total));
    *content = bytes;
    return FolderFileResult::Read;
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        *problem = QStringLiteral("it does not exist");
        return FolderFileResult::Missing;
    }
    if (info.isSymLink() || !info.isFile()) {
        *problem = info.isSymLink() ? QStringLiteral("it is a symbolic link") : QStringLiteral("it is not a plain file");
        return FolderFileResult::Refused;
    }
    if (info.size() > rules.maxSize) {
        *problem = QStringLiteral("it is larger than %1 bytes").arg(rules.maxSize);
        return FolderFileResult::Refused;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("it cannot be opened (%1)").arg(file.errorString());
        return FolderFileResult::Unreadable;
    }
    *content = file.read(rules.maxSize + 1);
    if (content->size() > rules.maxSize) {
        content->clear();
        *problem = QStringLiteral("it is larger than %1 bytes").arg(rules.maxSize);
        return FolderFileResult::Refused;
    }
    return FolderFileResult::Read;
#endif
}

bool isFolderFile(const QString& path, const FolderFileRules& rules, QString* problem)
{
    QString reason;
#ifndef Q_OS_WIN
    FolderFileResult result = FolderFileResult::Unreadable;
    qint64 size = 0;
    const int fd = openChecked(path, rules, &result, &reason, &size);
    if (fd >= 0)
        ::close(fd);
    const bool ok = fd >= 0;
#else
    const QFileInfo info(path);
    const bool ok = info.isFile() && !info.isSymLink() && info.size() <= rules.maxSize;
    if (!ok)
        reason = QStringLiteral("it is not a plain file");
#endif
    if (problem)
        *problem = reason;
    return ok;
}

} // namespace Platform
