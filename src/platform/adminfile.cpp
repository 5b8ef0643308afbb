/*
 * Reads and writes small files whose content counts only when an administrator could have put it
 * there. Reading opens the file first and then judges what was opened: on POSIX by fstat (kind,
 * root owner, no group or world write bit, one name, size), on Windows by the owner and allow
 * entries of the open handle's security descriptor. Writing creates a fresh file under a random
 * hidden name beside the target, owned by root or the administrators from the start, fills and
 * flushes it, then renames it over the target, removing the temporary on any failure. On reading,
 * false with an empty problem means only that the file is missing.
 */
#include "adminfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <aclapi.h>
#include <sddl.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {

#ifdef Q_OS_WIN

namespace {

bool isAdministratorSid(PSID sid)
{
    return IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(sid, WinLocalSystemSid);
}

// Owner and every entry that allows writing must be administrators or the system.
bool onlyAdministratorsWrite(HANDLE handle, QString* problem)
{
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Owner and DACL are read from the open handle, not from the name; both point into
    // `descriptor`, which is released by the LocalFree at the end, so they are not used after it.
    if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                        nullptr, &dacl, nullptr, &descriptor)
        != ERROR_SUCCESS) {
        *problem = QStringLiteral("its owner and access rights cannot be read");
        return false;
    }
    bool trusted = true;
    // Checks run owner first, then the DACL. A missing DACL grants every access to everyone, so it
    // is refused like a file others may write.
    if (!owner || !isAdministratorSid(owner)) {
        *problem = QStringLiteral("it is not owned by the administrators");
        trusted = false;
    } else if (!dacl) {
        *problem = QStringLiteral("everyone may write it");
        trusted = false;
    } else {
        const DWORD writing = FILE_WRITE_DATA | FILE_APPEND_DATA | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE
            | GENERIC_ALL;
        for (DWORD i = 0; trusted && i < dacl->AceCount; ++i) {
            void* ace = nullptr;
            if (!GetAce(dacl, i, &ace))
                continue;
            const auto* header = static_cast<ACE_HEADER*>(ace);
            // Only allow entries that apply to the file itself are judged: deny entries cannot
            // grant writing, and inherit-only entries apply to children, not to this file. Other
            // entry kinds are skipped.
            if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE))
                continue;
            const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            if ((allowed->Mask & writing) && !isAdministratorSid(PSID(&allowed->SidStart))) {
                *problem = QStringLiteral("users other than the administrators may write it");
                trusted = false;
            }
        }
    }
    LocalFree(descriptor);
    return trusted;
}

} // namespace

bool readAdministratorFile(const QString& path, qint64 maxSize, QByteArray* content, QString* problem)
{
    problem->clear();
    content->clear();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (info.isSymLink() || !info.isFile()) {
        *problem = QStringLiteral("it is not a plain file");
        return false;
    }
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link put in place after the check above as the link
    // itself, not its target. READ_CONTROL is what GetSecurityInfo needs, and sharing only reads
    // makes other opens for writing fail while the handle is open.
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                GENERIC_READ | READ_CONTROL, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *problem = QStringLiteral("it cannot be read");
        return false;
    }
    bool ok = onlyAdministratorsWrite(handle, problem);
    if (ok) {
        // One byte beyond maxSize, capped at 1 MiB plus one, shows an oversized file in a single
        // read: with maxSize 64 the buffer holds 65 bytes, and reading all 65 means the file is
        // refused, while 64 or fewer are accepted.
        QByteArray bytes(int(qMin<qint64>(maxSize, 1 << 20)) + 1, '\0');
        DWORD read = 0;
        if (!ReadFile(handle, bytes.data(), DWORD(bytes.size()), &read, nullptr)) {
            *problem = QStringLiteral("it cannot be read");
            ok = false;
        } else if (qint64(read) > maxSize) {
            *problem = QStringLiteral("it is larger than %1 bytes").arg(maxSize);
            ok = false;
        } else {
            bytes.resize(int(read));
            *content = bytes;
        }
    }
    CloseHandle(handle);
    return ok;
}

bool writeAdministratorFile(const QString& path, const QByteArray& content, QString* error)
{
    const QFileInfo target(path);
    const QString temporary =
        target.dir().filePath(QStringLiteral(".%1.%2").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    // Administrators and the system may do anything, users only read; nothing
    // is inherited from the shared folder (which lets its users change files).
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"O:BAD:P(A;;FA;;;BA)(A;;FA;;;SY)(A;;FR;;;BU)",
                                                              SDDL_REVISION_1, &descriptor, nullptr)) {
        *error = QStringLiteral("the access rights cannot be prepared");
        return false;
    }
    SECURITY_ATTRIBUTES attributes{DWORD(sizeof(SECURITY_ATTRIBUTES)), descriptor, FALSE};
    // CREATE_NEW fails when anything, a link included, already has the name, so nothing is written
    // through an existing entry; share mode 0 keeps others out until the handle is closed.
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(temporary).utf16()),
                                GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    LocalFree(descriptor);
    if (handle == INVALID_HANDLE_VALUE) {
        *error = QStringLiteral("%1 cannot be created (run it as an administrator)").arg(temporary);
        return false;
    }
    DWORD written = 0;
    const bool ok = WriteFile(handle, content.constData(), DWORD(content.size()), &written, nullptr)
        && written == DWORD(content.size()) && FlushFileBuffers(handle);
    CloseHandle(handle);
    // The target is replaced only after the whole content was written and flushed, so it never
    // names a partly written file; WRITE_THROUGH returns once the move itself is on disk. A failed
    // temporary is deleted so hidden files do not pile up.
    if (!ok || !MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(temporary).utf16()),
                            reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(temporary).utf16()));
        *error = QStringLiteral("%1 cannot be written").arg(path);
        return false;
    }
    return true;
}

#else

bool readAdministratorFile(const QString& path, qint64 maxSize, QByteArray* content, QString* problem)
{
    problem->clear();
    content->clear();
    const QByteArray name = QFile::encodeName(path);
    // The checks are made on what was opened, not on the name, which another
    // user of a shared folder could swap between a check and the opening.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // O_NOFOLLOW makes a link at the name fail with ELOOP, reported as a link; O_NONBLOCK keeps a
    // FIFO there from blocking the open until the kind check refuses it. A missing file returns
    // false with an empty problem.
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        *problem = errno == ELOOP ? QStringLiteral("it is a symbolic link")
                                  : QStringLiteral("it cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat status;
    bool ok = false;
    // The first failing check sets the reason and leaves ok false. The mode is shown in four octal
    // digits: 0664 reads "writable by its group (mode 0664)", while 0666 reads "every user", since
    // world write is named first.
    if (::fstat(fd, &status) != 0) {
        *problem = QStringLiteral("its owner cannot be read");
    } else if (!S_ISREG(status.st_mode)) {
        *problem = QStringLiteral("it is not a plain file");
    } else if (status.st_uid != 0) {
        *problem = QStringLiteral("it is owned by user %1, not by root").arg(status.st_uid);
    } else if (status.st_mode & (S_IWGRP | S_IWOTH)) {
        *problem = QStringLiteral("it is writable by %1 (mode %2)")
                       .arg((status.st_mode & S_IWOTH) ? QStringLiteral("every user") : QStringLiteral("its group"))
                       .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    } else if (status.st_nlink != 1) {
        *problem = QStringLiteral("it has %1 names (hard links)").arg(status.st_nlink);
    } else if (status.st_size > maxSize) {
        *problem = QStringLiteral("it is larger than %1 bytes").arg(maxSize);
    } else {
        // The buffer holds maxSize plus one byte; reading stops at the end of the file or when the
        // buffer is full, and EINTR is retried.
        QByteArray bytes(int(maxSize) + 1, '\0');
        qint64 total = 0;
        for (;;) {
            const ssize_t count = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            total += count;
            if (total >= bytes.size())
                break;
        }
        if (total > maxSize) {
            *problem = QStringLiteral("it is larger than %1 bytes").arg(maxSize);
        } else {
            bytes.resize(int(total));
            *content = bytes;
            ok = true;
        }
    }
    ::close(fd);
    return ok;
}

bool writeAdministratorFile(const QString& path, const QByteArray& content, QString* error)
{
    if (::geteuid() != 0) {
        *error = QStringLiteral("only root may write %1: KRIX ignores the file unless root owns it").arg(path);
        return false;
    }
    const QFileInfo target(path);
    const QString temporary = target.dir().filePath(
        QStringLiteral(".%1.%2").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // O_CREAT with O_EXCL fails when any entry, a link included, has the name, so the data never
    // goes into something that existed. The mode given here is reduced by the umask, hence the
    // fchmod below.
    const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = QStringLiteral("%1 cannot be created (%2)").arg(temporary, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Owner root:root and mode 0644 are set on the descriptor, whatever the umask or the folder's
    // group would give, so the result passes the checks of readAdministratorFile.
    bool ok = ::fchown(fd, 0, 0) == 0 && ::fchmod(fd, 0644) == 0;
    qint64 total = 0;
    while (ok && total < content.size()) {
        const ssize_t count = ::write(fd, content.constData() + total, size_t(content.size() - total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            ok = false;
        else
            total += count;
    }
    ok = ok && ::fsync(fd) == 0;
    // errno is kept before close, which may change it, so the message names the step that failed
    // first; close's own result still counts towards success.
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    // A rename replaces whatever has the name, a link itself included, never its target.
    if (!ok || ::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        const int failure = ok ? errno : savedErrno;
        ::unlink(temporaryName.constData());
        *error = QStringLiteral("%1 cannot be written (%2)").arg(path, QString::fromLocal8Bit(std::strerror(failure)));
        return false;
    }
    return true;
}

#endif

} // namespace Platform
