#include "interprocesslock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace KrixPlatform {

InterProcessLock::InterProcessLock(const QString& path)
    : m_path(path)
{
}

InterProcessLock::~InterProcessLock()
{
    unlock();
#ifdef Q_OS_WIN
    if (m_handle)
        CloseHandle(m_handle);
#endif
}

bool InterProcessLock::isLocked() const
{
    return m_locked;
}

bool InterProcessLock::tryLock(int timeoutMs)
{
    if (m_locked)
        return true;
    QElapsedTimer clock;
    clock.start();
    unsigned long pause = 200; // microseconds, growing to 5 ms
    for (;;) {
        if (tryOnce())
            return true;
        if (!m_error.isEmpty() || clock.elapsed() >= timeoutMs)
            return false;
        QThread::usleep(pause);
        pause = qMin(pause * 2, 5000ul);
    }
}

#ifdef Q_OS_WIN

// Named after the file: "Local\" keeps the name inside the user's session.
static std::wstring mutexName(const QString& path)
{
    return (QStringLiteral("Local\\KRIX-lock-") + QFileInfo(path).fileName()).toStdWString();
}

bool InterProcessLock::tryOnce()
{
    m_error.clear();
    if (!m_handle) {
        m_handle = CreateMutexW(nullptr, FALSE, mutexName(m_path).c_str());
        if (!m_handle) {
            m_error = QStringLiteral("cannot open the lock %1 (error %2)").arg(m_path).arg(GetLastError());
            return false;
        }
    }
    // An abandoned mutex (its holder died) is ours now.
    const DWORD result = WaitForSingleObject(m_handle, 0);
    m_locked = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return m_locked;
}

void InterProcessLock::unlock()
{
    if (m_locked)
        ReleaseMutex(m_handle);
    m_locked = false;
}

bool InterProcessLock::stillInPlace() const
{
    return true;
}

void InterProcessLock::writeNote(const QByteArray&) {}

QByteArray InterProcessLock::readNote(const QString&)
{
    return QByteArray();
}

#else

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool InterProcessLock::tryOnce()
{
    m_error.clear();
    const QByteArray native = QFile::encodeName(m_path);
    if (m_fd < 0) {
        m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            m_error = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        struct stat info;
        if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            m_error = QStringLiteral("%1 is not a file of this user").arg(m_path);
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            m_error = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The file may have been removed (or replaced) between open and flock: a
    // lock on a file nobody else can find any more keeps nobody out.
    if (!stillInPlace()) {
        ::close(m_fd); // gives the lock back
        m_fd = -1;
        return false;
    }
    m_locked = true;
    return true;
}

void InterProcessLock::unlock()
{
    // Closing gives the lock back; the next tryLock opens the path again, so
    // that a file made anew after a removal is the one that counts.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_locked = false;
}

bool InterProcessLock::stillInPlace() const
{
    if (m_fd < 0)
        return false;
    struct stat held, named;
    return ::fstat(m_fd, &held) == 0 && ::lstat(QFile::encodeName(m_path).constData(), &named) == 0
        && sameFile(held, named);
}

void InterProcessLock::writeNote(const QByteArray& note)
{
    if (!m_locked)
        return;
    if (::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, note.constData(), size_t(note.size()), 0) < 0) {
        // Only for the messages of others: nothing to do.
    }
}

QByteArray InterProcessLock::readNote(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(64).trimmed();
}

#endif

} // namespace KrixPlatform
