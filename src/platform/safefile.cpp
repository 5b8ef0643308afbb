#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Small writes (image writers go line by line) are gathered; the pixels of a
// raw image go straight to the file.
constexpr int kBufferSize = 256 * 1024;
constexpr int kNameDraws = 32;
constexpr int kRandomLength = 10;
const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString randomPart()
{
    QString part;
    for (int i = 0; i < kRandomLength; ++i)
        part += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof(kAlphabet) - 1))]);
    return part;
}

// The operating system's side. Everything happens inside one folder, named by
// a handle taken when the file is opened (a descriptor on POSIX systems): the
// temporary file is created, renamed and removed there even when the folder
// is moved or its path is made to point elsewhere meanwhile. Each call returns
// 0 or an errno value.
#ifdef Q_OS_WIN

QString inFolder(const QString& folder, const QString& name)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

int openFolder(const QString& folder, int* handle)
{
    *handle = -1;
    return QFileInfo(folder).isDir() ? 0 : ENOENT;
}

void closeFolder(int*)
{
}

int createExclusive(int, const QString& folder, const QString& name, int* fd)
{
    // _O_EXCL: a name that exists in any form (file, link, folder) is refused.
    // The new file takes the folder's inheritable permissions.
    const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
    const std::wstring path = inFolder(folder, name).toStdWString();
    const errno_t error = _wsopen_s(fd, path.c_str(), flags, _SH_DENYWR, _S_IREAD | _S_IWRITE);
    return error == 0 ? 0 : int(error);
}

int writeSome(int fd, const char* data, qint64 size, qint64* done)
{
    const unsigned int chunk = unsigned(qMin<qint64>(size, 1 << 30));
    const int written = _write(fd, data, chunk);
    if (written < 0)
        return errno;
    *done = written;
    return 0;
}

int seekTo(int fd, qint64 pos)
{
    return _lseeki64(fd, pos, SEEK_SET) < 0 ? errno : 0;
}

int syncFile(int fd)
{
    return _commit(fd) == 0 ? 0 : errno;
}

int closeFile(int fd)
{
    return _close(fd) == 0 ? 0 : errno;
}

int replace(int, const QString& folder, const QString& from, const QString& to, QString* reason)
{
    const std::wstring source = inFolder(folder, from).toStdWString();
    const std::wstring target = inFolder(folder, to).toStdWString();
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    *reason = qt_error_string(int(GetLastError()));
    return EIO;
}

void removeFile(int, const QString& folder, const QString& name)
{
    _wunlink(inFolder(folder, name).toStdWString().c_str());
}

void syncFolder(int)
{
    // MOVEFILE_WRITE_THROUGH has made the rename durable.
}

bool replaceable(int, const QString& folder, const QString& name)
{
    const QFileInfo info(QDir(folder).filePath(name));
    return info.isSymLink() || !info.exists() || info.isFile();
}

#else

int openFolder(const QString& folder, int* handle)
{
    *handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return *handle < 0 ? errno : 0;
}

void closeFolder(int* handle)
{
    if (*handle >= 0)
        ::close(*handle);
    *handle = -1;
}

int createExclusive(int folder, const QString&, const QString& name, int* fd)
{
    // O_EXCL refuses any existing name, a link included (dangling or not);
    // O_NOFOLLOW says the same for systems that would look. 0666 is narrowed by
    // the umask and by a default ACL of the folder; a set-group bit of the
    // folder gives its group. Nothing is changed afterwards.
    *fd = ::openat(folder, QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   0666);
    return *fd < 0 ? errno : 0;
}

int writeSome(int fd, const char* data, qint64 size, qint64* done)
{
    const ssize_t written = ::write(fd, data, size_t(qMin<qint64>(size, 1 << 30)));
    if (written < 0)
        return errno;
    *done = written;
    return 0;
}

int seekTo(int fd, qint64 pos)
{
    return ::lseek(fd, off_t(pos), SEEK_SET) < 0 ? errno : 0;
}

int syncFile(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

int closeFile(int fd)
{
    return ::close(fd) == 0 ? 0 : errno;
}

int replace(int folder, const QString&, const QString& from, const QString& to, QString* reason)
{
    // rename() replaces whatever is under the final name, a link as the link.
    if (::renameat(folder, QFile::encodeName(from).constData(), folder, QFile::encodeName(to).constData()) == 0)
        return 0;
    const int error = errno;
    *reason = errorText(error);
    return error;
}

void removeFile(int folder, const QString&, const QString& name)
{
    ::unlinkat(folder, QFile::encodeName(name).constData(), 0);
}

// Only a file or a link under the final name is ever replaced: a device, a
// pipe or a folder there means the name was never meant for our file.
bool replaceable(int folder, const QString&, const QString& name)
{
    struct stat info;
    if (::fstatat(folder, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) || S_ISLNK(info.st_mode);
}

// The rename is only on the disk once the folder is; a failure here loses
// nothing the rename has not already shown.
void syncFolder(int folder)
{
    ::fsync(folder);
}

#endif

} // namespace

SafeFile::SafeFile(const QString& finalPath, QObject* parent)
    : QIODevice(parent)
    , m_finalPath(QFileInfo(finalPath).absoluteFilePath())
{
}

SafeFile::~SafeFile()
{
    discard();
}

bool SafeFile::open(OpenMode mode)
{
    if (isOpen()) {
        setErrorString(QStringLiteral("already open"));
        return false;
    }
    if ((mode & ReadOnly) || (mode & Append) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("only writing a new file is supported"));
        return false;
    }
    m_failed = false;
    m_written = 0;
    m_buffer.clear();
    const QFileInfo final(m_finalPath);
    m_folderPath = final.absolutePath();
    m_finalName = final.fileName();
    int error = openFolder(m_folderPath, &m_folder);
    if (error != 0) {
        setErrorString(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_folderPath), errorText(error)));
        return false;
    }
    if (!replaceable(m_folder, m_folderPath, m_finalName)) {
        closeFolder(&m_folder);
        setErrorString(QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(m_finalPath)));
        return false;
    }
    error = EEXIST;
    for (int draw = 0; draw < kNameDraws && error == EEXIST; ++draw) {
        const QString candidate = m_finalName + QLatin1Char('.') + randomPart() + QStringLiteral(".tmp");
        error = createExclusive(m_folder, m_folderPath, candidate, &m_fd);
        if (error == 0)
            m_temporaryName = candidate;
    }
    if (error != 0) {
        m_fd = -1;
        closeFolder(&m_folder);
        setErrorString(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_finalPath), errorText(error)));
        return false;
    }
    m_buffer.reserve(kBufferSize);
    return QIODevice::open(WriteOnly | Unbuffered);
}

QString SafeFile::temporaryPath() const
{
    return m_temporaryName.isEmpty() ? QString() : QDir(m_folderPath).filePath(m_temporaryName);
}

void SafeFile::fail(const QString& what, int error)
{
    m_failed = true;
    setErrorString(what + QStringLiteral(": ") + errorText(error));
}

bool SafeFile::writeOut(const char* data, qint64 size)
{
    while (size > 0) {
        qint64 done = 0;
        int error = writeSome(m_fd, data, size, &done);
        if (error == EINTR)
            continue;
        // A write that takes nothing on a regular file means there is no room.
        if (error == 0 && done == 0)
            error = ENOSPC;
        if (error != 0) {
            fail(QStringLiteral("writing %1").arg(QDir::toNativeSeparators(temporaryPath())), error);
            return false;
        }
        data += done;
        size -= done;
    }
    return true;
}

bool SafeFile::flushBuffer()
{
    if (m_buffer.isEmpty())
        return !m_failed;
    const bool ok = !m_failed && writeOut(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return ok;
}

qint64 SafeFile::readData(char*, qint64)
{
    return -1;
}

qint64 SafeFile::writeData(const char* data, qint64 size)
{
    if (m_fd < 0 || m_failed)
        return -1;
    const qint64 end = pos() + size;
    if (m_buffer.size() + size > kBufferSize) {
        if (!flushBuffer())
            return -1;
    }
    if (size >= kBufferSize) {
        if (!writeOut(data, size))
            return -1;
    } else {
        m_buffer.append(data, int(size));
    }
    m_written = qMax(m_written, end);
    return size;
}

bool SafeFile::seek(qint64 pos)
{
    if (m_fd < 0 || pos < 0 || !flushBuffer())
        return false;
    const int error = seekTo(m_fd, pos);
    if (error != 0) {
        fail(QStringLiteral("seeking in %1").arg(QDir::toNativeSeparators(temporaryPath())), error);
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 SafeFile::size() const
{
    return m_written;
}

bool SafeFile::commit()
{
    if (m_fd < 0) {
        if (errorString().isEmpty() || errorString() == QLatin1String("Unknown error"))
            setErrorString(QStringLiteral("not open"));
        return false;
    }
    bool ok = flushBuffer();
    if (ok) {
        const int error = syncFile(m_fd);
        if (error != 0) {
            fail(QStringLiteral("syncing %1").arg(QDir::toNativeSeparators(temporaryPath())), error);
            ok = false;
        }
    }
    // Some file systems (network shares) report a failed write only here.
    const int closeError = closeFile(m_fd);
    m_fd = -1;
    if (ok && closeError != 0) {
        fail(QStringLiteral("closing %1").arg(QDir::toNativeSeparators(temporaryPath())), closeError);
        ok = false;
    }
    if (ok && !replaceable(m_folder, m_folderPath, m_finalName)) {
        setErrorString(QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(m_finalPath)));
        ok = false;
    }
    if (ok) {
        QString reason;
        if (replace(m_folder, m_folderPath, m_temporaryName, m_finalName, &reason) != 0) {
            setErrorString(QStringLiteral("renaming %1 to %2: %3")
                               .arg(QDir::toNativeSeparators(temporaryPath()),
                                    QDir::toNativeSeparators(m_finalPath), reason));
            ok = false;
        }
    }
    if (ok) {
        if (m_folderSync)
            syncFolder(m_folder);
        m_temporaryName.clear();
    } else {
        removeTemporary();
    }
    closeFolder(&m_folder);
    m_buffer.clear();
    QIODevice::close();
    return ok;
}

void SafeFile::removeTemporary()
{
    if (!m_temporaryName.isEmpty())
        removeFile(m_folder, m_folderPath, m_temporaryName);
    m_temporaryName.clear();
}

void SafeFile::discard()
{
    if (m_fd >= 0) {
        closeFile(m_fd);
        m_fd = -1;
    }
    removeTemporary();
    closeFolder(&m_folder);
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

void SafeFile::close()
{
    discard();
}

QString SafeFile::finalNameOfTemporary(const QString& fileName)
{
    static const QLatin1String suffix(".tmp");
    // At least one character of the final name, the dot, the random part, ".tmp".
    const int randomStart = fileName.size() - suffix.size() - kRandomLength;
    if (randomStart < 2 || !fileName.endsWith(suffix) || fileName.at(randomStart - 1) != QLatin1Char('.'))
        return QString();
    for (int i = randomStart; i < randomStart + kRandomLength; ++i) {
        const ushort c = fileName.at(i).unicode();
        if (c == 0 || c >= 128 || !std::strchr(kAlphabet, int(c)))
            return QString();
    }
    return fileName.left(randomStart - 1);
}

bool SafeFile::writeFile(const QString& finalPath, const QByteArray& bytes, QString* error)
{
    SafeFile file(finalPath);
    const bool ok = file.open(WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}
