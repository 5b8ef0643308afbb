#pragma once

// What the tests of written files share: a group-shared folder as a practice
// sets it up, links planted in it by another member of the group (another uid,
// when the test runs as root as CI does), a umask of the test's choice, and a
// small file system of the test's own that fills up.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SharedFolder {

// The other member of the practice's group.
constexpr uid_t kOtherUid = 65534;
constexpr gid_t kPracticeGroup = 65534;

inline bool isRoot()
{
    return ::geteuid() == 0;
}

// A shell command run in folder as another member of the practice's group
// (as ourselves when the test cannot change user), stdin given.
inline bool asGroupMember(const QString& folder, const QString& command, const QByteArray& input = QByteArray())
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    // Started in the folder: the test's own folders above it are private.
    shell.setWorkingDirectory(folder);
    if (isRoot())
        shell.start("setpriv", {"--reuid", QString::number(kOtherUid), "--regid",
                                QString::number(kPracticeGroup), "--clear-groups", "sh", "-c",
                                command});
    else
        shell.start("sh", {"-c", command});
    shell.write(input);
    shell.closeWriteChannel();
    const bool ok = shell.waitForFinished(20000) && shell.exitStatus() == QProcess::NormalExit
        && shell.exitCode() == 0;
    if (!ok)
        qWarning("%s: %s", qPrintable(command), shell.readAll().constData());
    return ok;
}

// 2775 and the practice's group, as the README sets a shared image folder up.
// Only root can give a folder to another group; otherwise the folder stays ours.
inline bool makeShared(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (isRoot() && ::chown(path.constData(), uid_t(-1), kPracticeGroup) != 0)
        return false;
    return ::chmod(path.constData(), 02775) == 0;
}

// Plants a link to target under link. As root the link is made by another uid
// of the folder's group (the case of a shared folder); otherwise by us, which
// shows the same fault: a writer that follows the link.
inline bool plantLink(const QString& target, const QString& link, QString* why)
{
    if (!isRoot()) {
        if (QFile::link(target, link))
            return true;
        *why = QStringLiteral("ln failed");
        return false;
    }
    QProcess ln;
    ln.setProcessChannelMode(QProcess::MergedChannels);
    // Started in the folder: the test's own folders above it are private to us.
    ln.setWorkingDirectory(QFileInfo(link).absolutePath());
    ln.start(QStringLiteral("setpriv"),
             {QStringLiteral("--reuid"), QString::number(kOtherUid), QStringLiteral("--regid"),
              QString::number(kPracticeGroup), QStringLiteral("--clear-groups"), QStringLiteral("ln"),
              QStringLiteral("-s"), target, QFileInfo(link).fileName()});
    if (!ln.waitForFinished(10000) || ln.exitStatus() != QProcess::NormalExit || ln.exitCode() != 0) {
        *why = QString::fromLocal8Bit(ln.readAll()).trimmed() + ln.errorString();
        return false;
    }
    struct stat info;
    if (::lstat(QFile::encodeName(link).constData(), &info) != 0 || info.st_uid != kOtherUid) {
        *why = QStringLiteral("the link does not belong to the other user");
        return false;
    }
    return true;
}

// Sets the process's umask while it lives.
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~Umask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

inline mode_t modeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(-1);
}

inline gid_t groupOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_gid : gid_t(-1);
}

// A tmpfs of the given size mounted on folder (root only); unmounted when it
// goes. isMounted() false with why() when the machine does not allow it.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, const QString& size)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
            m_why = QString::fromLocal8Bit(mount.readAll()).trimmed();
            if (m_why.isEmpty())
                m_why = mount.errorString();
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (!m_mounted)
            return;
        if (QProcess::execute(QStringLiteral("umount"), {m_folder}) != 0)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString why() const { return m_why; }

    // Takes all but `leave` bytes of the free space with one file.
    bool fill(qint64 leave, const QString& name = QStringLiteral("filler")) const
    {
        const QString path = QDir(m_folder).filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        // Grow by whole blocks until the disk refuses, then give `leave` back.
        static const QByteArray block(64 * 1024, 'x');
        qint64 size = 0;
        for (;;) {
            const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
            if (written <= 0)
                break;
            size += written;
        }
        const bool ok = ::ftruncate(fd, off_t(qMax<qint64>(0, size - leave))) == 0;
        ::close(fd);
        return ok;
    }

private:
    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};

} // namespace SharedFolder
