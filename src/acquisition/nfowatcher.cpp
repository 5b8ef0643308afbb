#include "acquisition/nfowatcher.h"

#include <QDir>
#include <QFileInfo>

NfoWatcher::NfoWatcher(QObject* parent) : QObject(parent), m_watcher(new QFileSystemWatcher(this))
{
    m_retry.setInterval(retryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        // Nothing to count until the folder is there again.
        if (QFileInfo(m_folder).isDir())
            watch();
    });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        if (QDir::cleanPath(path) != QDir::cleanPath(m_folder))
            return; // a folder of before the hand-over
        // Deleted (or moved away): the watch on it has ended. Made again, it is
        // another folder to the system and has to be watched anew.
        if (!isWatching())
            watch();
        else
            recount();
    });
}

int NfoWatcher::countNfoFiles(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    return dir.entryList({QStringLiteral("*.NFO")}, QDir::AllEntries | QDir::NoDotAndDotDot).size();
}

bool NfoWatcher::isWatching() const
{
    if (m_folder.isEmpty())
        return false;
    const QString wanted = QDir::cleanPath(m_folder);
    for (const QString& watched : m_watcher->directories()) {
        if (QDir::cleanPath(watched) == wanted)
            return QFileInfo(m_folder).isDir();
    }
    return false;
}

void NfoWatcher::setFolder(const QString& folder)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    if (m_started)
        watch();
}

void NfoWatcher::start()
{
    m_started = true;
    watch();
}

void NfoWatcher::watch()
{
    const QStringList watched = m_watcher->directories();
    const QString wanted = QDir::cleanPath(m_folder);
    for (const QString& path : watched) {
        // The folder of before a hand-over, or a watch the system has ended
        // (the folder was deleted and may be there again under the same name).
        if (QDir::cleanPath(path) != wanted || !QFileInfo(path).isDir())
            m_watcher->removePath(path);
    }
    if (!m_folder.isEmpty() && QFileInfo(m_folder).isDir() && !m_watcher->directories().contains(m_folder))
        m_watcher->addPath(m_folder);
    if (m_folder.isEmpty() || isWatching())
        m_retry.stop();
    else if (!m_retry.isActive())
        m_retry.start();
    recount();
}

void NfoWatcher::recount()
{
    m_count = countNfoFiles(m_folder);
    emit counted(m_folder, m_count);
}
