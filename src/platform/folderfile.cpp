/*
 * Reads, checks and removes entries in folders that others may also change, judging the entry as
 * opened rather than its name. On POSIX openChecked opens without following links and checks kind,
 * owner when the rules ask, and size on the descriptor; readFolderFile then reads to the real end
 * up to the limit, while isFolderFile only checks. removeLeftover works relative to an opened
 * folder and removes a file, or a scratch folder after emptying it, only when it is this user's
 * and old enough. On Windows the checks go by QFileInfo, and nothing is removed.
 */
#include "platform/folderfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <dirent.h>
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
    // A link at the name fails with ELOOP and is Refused, a missing file is Missing; O_NONBLOCK
    // keeps a FIFO from blocking the open before the kind check refuses it.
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
    // The buffer starts at the fstat size plus one byte and grows when full, doubled plus 4096 but
    // never past maxSize + 1. Example: size 100, maxSize 1000 gives 101 bytes; if the file grew
    // and 101 bytes were read, it grows to min(1001, 4298) = 1001, and filling that proves the
    // file too large: Refused.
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
    // The size is checked by name, and the read takes at most maxSize + 1 bytes, so a file that
    // grew after the check is still refused.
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
    // The same checks as readFolderFile, without reading; on Windows ownership is not checked, and
    // every refusal, a missing file included, reads "not a plain file".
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

#ifndef Q_OS_WIN
namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether the entry as found (never through a link) is of the kind, ours and old.
bool leftoverStatus(const struct stat& status, Leftover kind, const QDateTime& changedBefore, QString* problem)
{
    const bool kindMatches = kind == Leftover::File ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode);
    if (!kindMatches) {
        *problem = S_ISLNK(status.st_mode) ? QStringLiteral("it is a symbolic link")
                                           : kind == Leftover::File ? QStringLiteral("it is not a plain file")
                                                                    : QStringLiteral("it is not a folder");
        return false;
    }
    if (status.st_uid != ::geteuid()) {
        *problem = QStringLiteral("it belongs to user %1, not to this user (%2)").arg(status.st_uid).arg(::geteuid());
        return false;
    }
    // The change time must be strictly earlier, in whole seconds: with changedBefore at second
    // 1000 since the epoch, a change at second 999 qualifies, one at 1000 does not.
    if (qint64(status.st_mtime) >= changedBefore.toSecsSinceEpoch()) {
        *problem = QStringLiteral("it was changed too recently");
        return false;
    }
    return true;
}

// Empties the folder open as `fd` of its plain files and links; false when it
// holds anything else (a folder of someone's is no scratch folder of ours).
bool emptyScratchFolder(int fd, QString* problem)
{
    // fdopendir takes over fd, so closedir at the end closes it; when it fails, fd is closed here.
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        *problem = QStringLiteral("it cannot be listed (%1)").arg(errorText(errno));
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (struct dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat status;
        if (::fstatat(::dirfd(listing), name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Stops at the first entry that is neither a file nor a link, so a refused folder may
        // already be partly emptied. Entries that cannot be looked at, one removed meanwhile say,
        // are skipped.
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
            *problem = QStringLiteral("it holds more than files");
            ok = false;
            break;
        }
        // A link goes as a link: its target is not touched.
        if (::unlinkat(::dirfd(listing), name, 0) != 0) {
            *problem = QStringLiteral("%1 cannot be removed (%2)").arg(QFile::decodeName(name), errorText(errno));
            ok = false;
            break;
        }
    }
    ::closedir(listing); // closes fd too
    return ok;
}

} // namespace
#endif

bool removeLeftover(const QString& folder, const QString& name, Leftover kind, const QDateTime& changedBefore,
                    QString* problem)
{
    QString reason;
    bool removed = false;
#ifndef Q_OS_WIN
    // Everything happens relative to the folder as opened, so that a folder
    // moved or replaced meanwhile never sends a removal elsewhere.
    const QByteArray entry = QFile::encodeName(name);
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status;
    // The name must be a single entry of the folder, so that the removal stays inside the opened
    // folder; `dir` is closed at the end in every case.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")) {
        reason = QStringLiteral("it is not a name in the folder");
    } else if (dir < 0) {
        reason = QStringLiteral("the folder cannot be opened (%1)").arg(errorText(errno));
    } else if (::fstatat(dir, entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        reason = QStringLiteral("it cannot be looked at (%1)").arg(errorText(errno));
    } else if (leftoverStatus(status, kind, changedBefore, &reason)) {
        if (kind == Leftover::File) {
            removed = ::unlinkat(dir, entry.constData(), 0) == 0;
            if (!removed)
                reason = QStringLiteral("it cannot be removed (%1)").arg(errorText(errno));
        } else {
            // Reopened relative to `dir` without following a link and compared by device, inode
            // and owner with what was judged, so that only the folder that passed is emptied;
            // emptyScratchFolder closes `inner`.
            const int inner = ::openat(dir, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat opened;
            if (inner < 0) {
                reason = QStringLiteral("it cannot be opened (%1)").arg(errorText(errno));
            } else if (::fstat(inner, &opened) != 0 || opened.st_dev != status.st_dev || opened.st_ino != status.st_ino
                       || opened.st_uid != ::geteuid()) {
                reason = QStringLiteral("it changed while it was looked at");
                ::close(inner);
            } else if (emptyScratchFolder(inner, &reason)) {
                // AT_REMOVEDIR removes only an empty folder, so an entry added after the emptying
                // makes this fail.
                removed = ::unlinkat(dir, entry.constData(), AT_REMOVEDIR) == 0;
                if (!removed)
                    reason = QStringLiteral("it cannot be removed (%1)").arg(errorText(errno));
            }
        }
    }
    if (dir >= 0)
        ::close(dir);
#else
    // Who owns a file is not told the same way here: nothing is removed.
    Q_UNUSED(folder)
    Q_UNUSED(name)
    Q_UNUSED(kind)
    Q_UNUSED(changedBefore)
    reason = QStringLiteral("leftovers are not removed on this system");
#endif
    if (problem)
        *problem = reason;
    return removed;
}

} // namespace Platform
