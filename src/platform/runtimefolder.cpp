#include "runtimefolder.h"

#ifdef Q_OS_WIN

namespace KrixPlatform {

QString userRuntimeFolder(QString* error)
{
    if (error)
        error->clear();
    return QString();
}

} // namespace KrixPlatform

#else

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace KrixPlatform {

namespace {

// True when `path` is a real folder of ours that nobody else can enter; a folder
// of ours with wider rights is narrowed first.
bool privateFolder(const QString& path, QString* why)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        *why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        *why = QStringLiteral("%1 is not a folder").arg(path);
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        *why = QStringLiteral("%1 belongs to another user (uid %2)").arg(path).arg(info.st_uid);
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        *why = QStringLiteral("%1 is open to other users and cannot be closed").arg(path);
        return false;
    }
    return true;
}

// `parent`/`name`, made 0700 when missing; empty when it is not a private folder.
QString folderIn(const QString& parent, const QString& name, QString* why)
{
    const QString path = QDir(parent).filePath(name);
    // mkdir does not follow a symbolic link that sits at the path: it fails
    // with EEXIST, and lstat below refuses the link.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    return privateFolder(path, why) ? path : QString();
}

} // namespace

QString userRuntimeFolder(QString* error)
{
    QString why;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(QFile::decodeName(runtime))) {
        const QString base = QFile::decodeName(runtime);
        if (privateFolder(base, &why)) {
            const QString folder = folderIn(base, QStringLiteral("krix"), &why);
            if (!folder.isEmpty()) {
                if (error)
                    error->clear();
                return folder;
            }
        }
    }
    const QString folder = folderIn(QDir::tempPath(), QStringLiteral("krix-%1").arg(::geteuid()), &why);
    if (error)
        *error = folder.isEmpty() ? why : QString();
    return folder;
}

} // namespace KrixPlatform

#endif
