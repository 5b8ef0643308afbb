#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Counts the NFO files of the image folder and follows every change: files
// added or removed, the folder deleted and made again, a hand-over to another
// folder. A folder that is not there (or cannot be watched) is looked for
// again every second until it can be watched; it counts 0 meanwhile.
class NfoWatcher : public QObject
{
    Q_OBJECT
public:
    explicit NfoWatcher(QObject* parent = nullptr);

    // The folder to count. Before start() it is only remembered.
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // Watches from now on and counts at once.
    void start();
    bool isStarted() const { return m_started; }
    // True while the folder itself is under watch (not looked for).
    bool isWatching() const;

    int count() const { return m_count; }

    // Files and folders named "*.NFO" in the folder; 0 when it does not exist.
    static int countNfoFiles(const QString& folder);

    static constexpr int retryMilliseconds = 1000;

signals:
    // After every count, changed or not, with the folder counted.
    void counted(const QString& folder, int count);

private:
    void watch();
    void recount();

    QFileSystemWatcher* m_watcher;
    QTimer m_retry;
    QString m_folder;
    int m_count = 0;
    bool m_started = false;
};
