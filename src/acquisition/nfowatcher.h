#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class QThread;

// Counts the NFO files of the image folder and follows every change: files
// added, removed or renamed, the folder deleted and made again, a hand-over to
// another folder. A folder that is not there (or cannot be watched) is looked
// for again every second until it can be watched; it counts 0 meanwhile. Its
// parent folder is watched too: it tells when the folder is replaced.
//
// The folder may hold a hundred thousand files, and an acquisition changes it
// half a dozen times: the count is never taken on the calling thread. A change
// asks for one count, taken a moment later on a thread of the watcher's own by
// a plain walk over the folder's names; changes that come while it runs ask for
// one more after it. Lost change notices (the system's queue overflowed) are
// followed by later ones, so the last count always comes after the last change.
class NfoWatcher : public QObject
{
    Q_OBJECT
public:
    explicit NfoWatcher(QObject* parent = nullptr);
    ~NfoWatcher() override;

    // The folder to count. Before start() it is only remembered.
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // Watches from now on and asks for a count at once.
    void start();
    bool isStarted() const { return m_started; }
    // True while the folder itself is under watch (not looked for).
    bool isWatching() const;

    // The last count of the folder (0 until the first has come back).
    int count() const { return m_count; }
    // True while a count is asked for or running.
    bool isCounting() const { return m_pending || m_running; }

    // Files and folders named "*.NFO" (any case, not hidden, no broken links)
    // in the folder; 0 when it does not exist. Blocks: for other threads.
    static int countNfoFiles(const QString& folder);

    static constexpr int retryMilliseconds = 1000;
    // Changes arrive in bursts (temporary file, rename, sidecar): they are
    // counted once, this long after the first of them.
    static constexpr int settleMilliseconds = 50;

signals:
    // After every count, changed or not, with the folder counted.
    void counted(const QString& folder, int count);

    // To the counting thread.
    void countWanted(const QString& folder, quint64 request);

private:
    void watch();
    static QString parentOf(const QString& folder);
    // Tells one folder from another put in its place; empty when there is none.
    static QByteArray folderIdentity(const QString& folder);
    // Asks for a count: at once, or after the settle time.
    void recount(bool settle);
    void dispatch();
    void countDone(const QString& folder, quint64 request, int count);

    QFileSystemWatcher* m_watcher;
    QTimer m_retry;
    QTimer m_settle;
    QThread* m_thread = nullptr;
    QString m_folder;
    QByteArray m_identity; // of the folder under watch
    int m_count = 0;
    quint64 m_request = 0; // the latest count asked for
    bool m_pending = false; // asked for, not sent to the thread yet
    bool m_running = false; // sent, its answer not back yet
    bool m_started = false;
};
