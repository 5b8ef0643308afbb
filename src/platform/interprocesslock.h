#pragma once

#include <QByteArray>
#include <QString>

namespace KrixPlatform {

// An exclusive lock between the processes of one user, taken within a time
// limit and given back by the system when its holder dies (kill -9 included).
// On Unix it is a flock() on a file (made 0600 when missing) in the user's own
// folder; on Windows a named mutex in the session's namespace, named after the
// file's name.
class InterProcessLock
{
public:
    explicit InterProcessLock(const QString& path);
    ~InterProcessLock(); // gives the lock back
    InterProcessLock(const InterProcessLock&) = delete;
    InterProcessLock& operator=(const InterProcessLock&) = delete;

    // Takes the lock, trying for at most timeoutMs (0: once). A lock held by
    // another process that does not give it back makes this fail in time,
    // never hang.
    bool tryLock(int timeoutMs);
    void unlock();
    bool isLocked() const;

    // Whether the path still names the file this lock is held on. A cleaner
    // that removed the file would let the next start lock a new file at the
    // same path beside us; false then. Always true on Windows.
    bool stillInPlace() const;

    // A short note in the locked file (the holder's process id), read by
    // others for their messages. Not on Windows (empty).
    void writeNote(const QByteArray& note);
    static QByteArray readNote(const QString& path);

    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

private:
    bool tryOnce();

    QString m_path;
    QString m_error;
    bool m_locked = false;
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace KrixPlatform
