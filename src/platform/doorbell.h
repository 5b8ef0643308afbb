#pragma once

#include <QString>

namespace KrixPlatform {

// Wakes a sleeping reader in another process of the same user. The reader
// listens; a writer rings and learns whether anyone listens at all.
// On Unix the bell is a FIFO (0600) at `path` in the user's own folder, beside
// a pipe that wakes the reader from its own process, and (on Linux) a watch on
// the folder that wakes it when a file there is removed. On Windows it is a
// named auto-reset event in the session's namespace.
class Doorbell
{
public:
    explicit Doorbell(const QString& path);
    ~Doorbell();
    Doorbell(const Doorbell&) = delete;
    Doorbell& operator=(const Doorbell&) = delete;

    // Makes the bell (replacing whatever else sits at the path) and listens.
    bool listen(QString* error);
    bool isListening() const;
    // Whether the path still names the bell this object listens to; a bell
    // that a cleaner removed is made again by listen().
    bool stillInPlace() const;

    enum class Wait {
        Rung,          // a writer rang
        Woken,         // wake() was called
        FolderChanged, // a file of the folder was removed (Linux)
        TimedOut,
        Failed
    };
    // Sleeps until one of the above, at most timeoutMs (negative: no limit).
    Wait wait(int timeoutMs);
    // Ends a wait() at once, from any thread.
    void wake();

    enum class Ring { Rung, NobodyListens, Failed };
    static Ring ring(const QString& path);

private:
    void close();

    QString m_path;
#ifdef Q_OS_WIN
    void* m_bell = nullptr;
    void* m_wake = nullptr;
#else
    int m_fifo = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    int m_watch = -1;
#endif
};

} // namespace KrixPlatform
