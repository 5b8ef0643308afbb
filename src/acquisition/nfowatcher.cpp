#include "acquisition/nfowatcher.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_WIN
#include <QDirIterator>
#else
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#endif

namespace {

// Takes the counts asked for, one after the other, on the watcher's thread.
class NfoCounter : public QObject
{
    Q_OBJECT
public:
    void count(const QString& folder, quint64 request) { emit counted(folder, request, NfoWatcher::countNfoFiles(folder)); }

signals:
    void counted(const QString& folder, quint64 request, int count);
};

} // namespace

NfoWatcher::NfoWatcher(QObject* parent) : QObject(parent), m_watcher(new QFileSystemWatcher(this))
{
    m_retry.setInterval(retryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        // Nothing to count until the folder is there again.
        if (QFileInfo(m_folder).isDir())
            watch();
    });
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &NfoWatcher::dispatch);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        const QString changed = QDir::cleanPath(path);
        const QString wanted = QDir::cleanPath(m_folder);
        if (changed == wanted) {
            // Deleted (or moved away): the watch on it has ended. Made again,
            // it is another folder to the system and has to be watched anew.
            if (!isWatching() || folderIdentity(m_folder) != m_identity)
                watch();
            else
                recount(true);
        } else if (changed == parentOf(wanted)) {
            // The folder renamed away and another put in its place tells
            // nothing on the folder's own watch: its parent shows it.
            if (folderIdentity(m_folder) != m_identity)
                watch();
        }
        // Anything else is a folder of before the hand-over.
    });
}

NfoWatcher::~NfoWatcher()
{
    if (m_thread) {
        // A count still running ends by itself; its answer finds nobody.
        m_thread->quit();
        m_thread->wait();
    }
}

int NfoWatcher::countNfoFiles(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
#ifdef Q_OS_WIN
    int count = 0;
    QDirIterator it(folder, {QStringLiteral("*.NFO")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
#else
    // What QDir lists for "*.NFO" (files, folders and links to something, the
    // suffix in any case, no hidden names), without building a list of names
    // or asking the system about each file: only links need a look.
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = opendir(path.constData());
    if (!dir)
        return 0;
    const int fd = dirfd(dir);
    int count = 0;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        const size_t length = strlen(name);
        if (length < 5 || name[0] == '.' || strcasecmp(name + length - 4, ".nfo") != 0)
            continue;
        unsigned char type = entry->d_type;
        struct stat info;
        if (type == DT_UNKNOWN) {
            if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_UNKNOWN;
        }
        if (type == DT_REG || type == DT_DIR || (type == DT_LNK && fstatat(fd, name, &info, 0) == 0))
            ++count;
    }
    closedir(dir);
    return count;
#endif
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

QString NfoWatcher::parentOf(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    const QString parent = QFileInfo(folder).absolutePath();
    return parent == QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) ? QString() : parent;
}

QByteArray NfoWatcher::folderIdentity(const QString& folder)
{
    if (folder.isEmpty())
        return QByteArray();
#ifdef Q_OS_WIN
    const QFileInfo info(folder);
    return info.isDir() ? QByteArray::number(info.birthTime().toMSecsSinceEpoch()) : QByteArray();
#else
    struct stat info;
    if (stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return QByteArray();
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino));
#endif
}

void NfoWatcher::watch()
{
    const QString wanted = QDir::cleanPath(m_folder);
    const QString parent = parentOf(wanted);
    const QByteArray identity = folderIdentity(m_folder);
    for (const QString& path : m_watcher->directories()) {
        const QString watched = QDir::cleanPath(path);
        // A watch follows the folder it was set on, not its name: one that was
        // deleted, or renamed away and replaced, is set again on the new one.
        // Watches of the folder of before a hand-over (and its parent) end.
        if ((watched == wanted && (identity.isEmpty() || identity != m_identity))
            || (watched != wanted && watched != parent))
            m_watcher->removePath(path);
    }
    m_identity = identity;
    if (!identity.isEmpty() && !m_watcher->directories().contains(m_folder))
        m_watcher->addPath(m_folder);
    if (!parent.isEmpty() && QFileInfo(parent).isDir() && !m_watcher->directories().contains(parent))
        m_watcher->addPath(parent);
    if (m_folder.isEmpty() || isWatching())
        m_retry.stop();
    else if (!m_retry.isActive())
        m_retry.start();
    recount(false);
}

void NfoWatcher::recount(bool settle)
{
    ++m_request;
    m_pending = true;
    if (!settle) {
        m_settle.stop();
        dispatch();
    } else if (!m_settle.isActive()) {
        // Not restarted by later changes: in a steady stream of them the count
        // still comes.
        m_settle.start();
    }
}

void NfoWatcher::dispatch()
{
    // One count at a time; what changed meanwhile is counted after it.
    if (!m_pending || m_running)
        return;
    if (!m_thread) {
        m_thread = new QThread(this);
        m_thread->setObjectName(QStringLiteral("NFO count"));
        auto* counter = new NfoCounter;
        counter->moveToThread(m_thread);
        connect(m_thread, &QThread::finished, counter, &QObject::deleteLater);
        connect(this, &NfoWatcher::countWanted, counter, &NfoCounter::count);
        connect(counter, &NfoCounter::counted, this, &NfoWatcher::countDone);
        // The count is only shown: it takes the processor when nothing else
        // wants it (on Linux the idle class), never from the image's writer
        // and its rebuild, which run while the folder changes.
        m_thread->start(QThread::IdlePriority);
    }
    m_pending = false;
    m_running = true;
    emit countWanted(m_folder, m_request);
}

void NfoWatcher::countDone(const QString& folder, quint64 request, int count)
{
    m_running = false;
    if (request == m_request && folder == m_folder) {
        m_count = count;
        emit counted(m_folder, m_count);
        return;
    }
    // Changed while it ran: that count is already out of date. A settling
    // burst sends its own count when it is over.
    if (!m_settle.isActive())
        dispatch();
}

#include "nfowatcher.moc"
