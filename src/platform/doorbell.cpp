/*
 * Implements the Doorbell on two systems. On Windows a named auto-reset event is the bell and an
 * unnamed one carries wake(); wait() sleeps on both. On Unix listen() makes a 0600 FIFO at the
 * path and holds it open, a self-pipe made in the constructor carries wake(), and on Linux an
 * inotify watch on the folder reports removals; wait() polls these and drains what fired. ring()
 * opens an existing bell without making one, so ringing with nobody listening fails.
 */
#include "doorbell.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN

#include <windows.h>

namespace KrixPlatform {

namespace {
std::wstring eventName(const QString& path)
{
    // The event name comes from the file name alone, under the session-local namespace; two paths
    // with the same file name in different folders share one event.
    return (QStringLiteral("Local\\KRIX-bell-") + QFileInfo(path).fileName()).toStdWString();
}
} // namespace

Doorbell::Doorbell(const QString& path)
    : m_path(path)
{
    m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

Doorbell::~Doorbell()
{
    close();
    if (m_wake)
        CloseHandle(m_wake);
}

void Doorbell::close()
{
    if (m_bell)
        CloseHandle(m_bell);
    m_bell = nullptr;
}

bool Doorbell::listen(QString* error)
{
    close();
    m_bell = CreateEventW(nullptr, FALSE, FALSE, eventName(m_path).c_str());
    if (!m_bell && error)
        *error = QStringLiteral("cannot make the event for %1 (error %2)").arg(m_path).arg(GetLastError());
    return m_bell != nullptr;
}

bool Doorbell::isListening() const
{
    return m_bell != nullptr;
}

bool Doorbell::stillInPlace() const
{
    return m_bell != nullptr;
}

Doorbell::Wait Doorbell::wait(int timeoutMs)
{
    if (!m_bell || !m_wake)
        return Wait::Failed;
    HANDLE handles[2] = {m_bell, m_wake};
    // When both events are set, the lower index is reported, so a ring wins over a wake; only the
    // reported auto-reset event is reset by this wait.
    const DWORD result = WaitForMultipleObjects(2, handles, FALSE, timeoutMs < 0 ? INFINITE : DWORD(timeoutMs));
    if (result == WAIT_OBJECT_0)
        return Wait::Rung;
    if (result == WAIT_OBJECT_0 + 1)
        return Wait::Woken;
    return result == WAIT_TIMEOUT ? Wait::TimedOut : Wait::Failed;
}

void Doorbell::wake()
{
    if (m_wake)
        SetEvent(m_wake);
}

Doorbell::Ring Doorbell::ring(const QString& path)
{
    // OpenEventW never creates the event; any failure to open it counts as nobody listening.
    HANDLE bell = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName(path).c_str());
    if (!bell)
        return Ring::NobodyListens;
    const bool rung = SetEvent(bell);
    CloseHandle(bell);
    return rung ? Ring::Rung : Ring::Failed;
}

} // namespace KrixPlatform

#else

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

namespace KrixPlatform {

namespace {

void drain(int fd)
{
    char buffer[512];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

QString systemError(const QString& what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

Doorbell::Doorbell(const QString& path)
    : m_path(path)
{
    int fds[2];
    // Both pipe ends are non-blocking so that wake() never blocks and drain() stops once the pipe
    // is empty. When pipe() fails, both stay -1 and wait() returns Failed.
    if (::pipe(fds) == 0) {
        for (int fd : fds) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        m_wakeRead = fds[0];
        m_wakeWrite = fds[1];
    }
}

Doorbell::~Doorbell()
{
    close();
    if (m_wakeRead >= 0)
        ::close(m_wakeRead);
    if (m_wakeWrite >= 0)
        ::close(m_wakeWrite);
}

void Doorbell::close()
{
    if (m_fifo >= 0)
        ::close(m_fifo);
    if (m_watch >= 0)
        ::close(m_watch);
    m_fifo = m_watch = -1;
}

bool Doorbell::listen(QString* error)
{
    close();
    const QByteArray native = QFile::encodeName(m_path);
    struct stat info;
    // Whatever else sits at the path (a stale file, a bell of another owner)
    // is replaced: the folder is the user's own.
    if (::lstat(native.constData(), &info) == 0
        && (!S_ISFIFO(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0))
        ::unlink(native.constData());
    // EEXIST is accepted because a FIFO that passed the check above was kept; kind and owner are
    // checked again after opening.
    if (::mkfifo(native.constData(), 0600) != 0 && errno != EEXIST) {
        if (error)
            *error = systemError(m_path);
        return false;
    }
    // Opened for reading and writing, so that the bell never reads as closed
    // when the last writer goes (Linux keeps such a FIFO open).
    m_fifo = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (m_fifo < 0) {
        if (error)
            *error = systemError(m_path);
        return false;
    }
    // Checked on the descriptor, since the path may change between lstat, mkfifo and open;
    // O_NOFOLLOW already refused a link.
    if (::fstat(m_fifo, &info) != 0 || !S_ISFIFO(info.st_mode) || info.st_uid != ::geteuid()) {
        if (error)
            *error = QStringLiteral("%1 is not a bell of this user").arg(m_path);
        close();
        return false;
    }
#ifdef Q_OS_LINUX
    // The watch is optional: without it listen() still succeeds and wait() polls only the pipe and
    // the FIFO. It reports entries deleted or moved out of the folder, and the folder itself being
    // removed or moved.
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch >= 0
        && ::inotify_add_watch(m_watch, QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(),
                               IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF)
            < 0) {
        ::close(m_watch);
        m_watch = -1;
    }
#endif
    return true;
}

bool Doorbell::isListening() const
{
    return m_fifo >= 0;
}

bool Doorbell::stillInPlace() const
{
    // Compares device and inode of the held FIFO with what the path names now, without following a
    // link; false once the FIFO was removed or replaced.
    struct stat held, named;
    return m_fifo >= 0 && ::fstat(m_fifo, &held) == 0
        && ::lstat(QFile::encodeName(m_path).constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

Doorbell::Wait Doorbell::wait(int timeoutMs)
{
    if (m_fifo < 0 || m_wakeRead < 0)
        return Wait::Failed;
    struct pollfd fds[3] = {{m_wakeRead, POLLIN, 0}, {m_fifo, POLLIN, 0}, {m_watch, POLLIN, 0}};
    const nfds_t count = m_watch >= 0 ? 3 : 2;
    int ready;
    do {
        ready = ::poll(fds, count, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return Wait::Failed;
    if (ready == 0)
        return Wait::TimedOut;
    // Several may be ready; each ready one is drained so it does not fire again, and the later
    // checks overwrite the result: a wake wins over a ring, a ring over a folder change.
    Wait result = Wait::Failed;
    if (count == 3 && (fds[2].revents & POLLIN)) {
        drain(m_watch);
        result = Wait::FolderChanged;
    }
    if (fds[1].revents & POLLIN) {
        drain(m_fifo);
        result = Wait::Rung;
    }
    if (fds[0].revents & POLLIN) {
        drain(m_wakeRead);
        result = Wait::Woken;
    }
    return result;
}

void Doorbell::wake()
{
    if (m_wakeWrite >= 0) {
        const char byte = 1;
        if (::write(m_wakeWrite, &byte, 1) < 0) {
            // A full pipe already wakes the reader.
        }
    }
}

Doorbell::Ring Doorbell::ring(const QString& path)
{
    // Without a reader the open fails at once (ENXIO) instead of waiting for one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENXIO || errno == ENOENT ? Ring::NobodyListens : Ring::Failed;
    struct stat info;
    Ring result = Ring::Failed;
    // Only a FIFO of this user is written, so a file or another user's FIFO at the path gets
    // nothing.
    if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode) && info.st_uid == ::geteuid()) {
        const char byte = 1;
        // A full FIFO has been rung often enough already.
        result = ::write(fd, &byte, 1) == 1 || errno == EAGAIN ? Ring::Rung : Ring::Failed;
    }
    ::close(fd);
    return result;
}

} // namespace KrixPlatform

#endif
