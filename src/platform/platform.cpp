/*
 * Answers each operating-system question with the Windows API on Windows, and with POSIX calls, Qt
 * or ProfileFile elsewhere; the branch is chosen at compile time. The only state is the grant
 * hook. It is a function held in a local static, filled by setGrantHook and consulted by
 * grantSharedFolderAccess before it does anything itself.
 */
#include "platform.h"

#include "profilefile.h"

#include <algorithm>
#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <QThread>

#ifndef Q_OS_WIN
#include <sys/statvfs.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <QProcess>
#include <qt_windows.h>
#include <shellapi.h>
#include <shlobj.h>
#endif

namespace Platform {
namespace {
std::function<void(const QString&)>& grantHook()
{
    // Made on first use, so it exists before any caller reaches it; it stays empty until
    // setGrantHook is called.
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

QStringList commandLineArguments(int argc, char** argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    // The list is a single block from the system and is freed with LocalFree; when the call fails,
    // the result is an empty list.
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
#else
    // Stops at argc or at the first null entry, whichever comes first.
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    return arguments;
}

QString executableFolder(const char* argv0)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argv0);
    wchar_t path[32768] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(sizeof path / sizeof *path));
    // 32768 wide characters hold the longest extended path; a result that fills the whole buffer
    // means the name was cut, so it counts as not found.
    if (length == 0 || length >= sizeof path / sizeof *path)
        return QString();
    return QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)))).absolutePath();
#else
    // The kernel's link names the file actually running, whatever the caller
    // put into argv[0]; argv[0] only serves where there is no such link.
    const QString running = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!running.isEmpty())
        return QFileInfo(running).absolutePath();
    if (argv0 && *argv0)
        return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
    return QString();
#endif
}

QString localAppDataFolder()
{
#ifdef Q_OS_WIN
    // SHGetFolderPathW expects a buffer of MAX_PATH characters.
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path)))
        return QString();
    return QDir::fromNativeSeparators(QString::fromWCharArray(path));
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

int profileInt(const QString& file, const QString& section, const QString& key, int defaultValue)
{
#ifdef Q_OS_WIN
    return int(GetPrivateProfileIntW(reinterpret_cast<LPCWSTR>(section.utf16()),
                                     reinterpret_cast<LPCWSTR>(key.utf16()), defaultValue,
                                     reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(file).utf16())));
#else
    return ProfileFile::readInt(file, section, key, defaultValue);
#endif
}

bool writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value)
{
#ifdef Q_OS_WIN
    return WritePrivateProfileStringW(reinterpret_cast<LPCWSTR>(section.utf16()),
                                      reinterpret_cast<LPCWSTR>(key.utf16()),
                                      reinterpret_cast<LPCWSTR>(value.utf16()),
                                      reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(file).utf16()));
#else
    return ProfileFile::writeString(file, section, key, value);
#endif
}

void grantSharedFolderAccess(const QString& folder)
{
    // A set hook takes the place of the grant, so nothing of the platform's own is started.
    if (grantHook()) {
        grantHook()(folder);
        return;
    }
#ifdef Q_OS_WIN
    // Full control for the built-in Users group (S-1-5-32-545), inherited by
    // files and folders created later; continue on errors, print nothing.
    QProcess::startDetached(QStringLiteral("Icacls"),
                            {QDir::toNativeSeparators(folder), QStringLiteral("/grant"),
                             QStringLiteral("*S-1-5-32-545:(OI)(CI)F"), QStringLiteral("/C"), QStringLiteral("/Q")});
#else
    // Nothing to start here: an administrator makes the folder writable for the
    // users of the practice once (README, "Shared configuration").
    Q_UNUSED(folder);
#endif
}

void setGrantHook(std::function<void(const QString&)> hook)
{
    // Setting an empty function removes the hook again.
    grantHook() = std::move(hook);
}

QString rebuildToolFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("KRIXRbld.exe");
#else
    return QStringLiteral("KRIXRbld");
#endif
}

QString sharedLibrarySuffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral(".dylib");
#else
    return QStringLiteral(".so");
#endif
}

qint64 bytesAvailable(const QString& folder)
{
    // An empty folder name is refused before any system call.
    if (folder.isEmpty())
        return -1;
#ifdef Q_OS_WIN
    ULARGE_INTEGER available;
    // The first output is the space free to this caller, with any disk quota applied, not the
    // whole free space of the volume.
    if (!GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16()), &available,
                             nullptr, nullptr))
        return -1;
    return qint64(available.QuadPart);
#else
    struct statvfs info;
    if (statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    // f_bavail counts the blocks left to unprivileged users, in units of f_frsize: 1000000 blocks
    // of 4096 bytes give 4096000000 bytes.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
#endif
}

void lowerCurrentThreadPriority()
{
#ifdef Q_OS_LINUX
    // Linux gives each thread a nice value of its own, addressed by its id.
    const id_t thread = id_t(syscall(SYS_gettid));
    // getpriority may rightly return -1, so only a cleared errno tells a failure apart; on failure
    // the priority is left unchanged.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    // The nice value is capped at 19, the weakest: 0 becomes 10, and 15 becomes 19.
    if (errno == 0)
        setpriority(PRIO_PROCESS, thread, std::min(now + 10, 19));
#else
    // Qt's LowPriority lies above its LowestPriority and IdlePriority levels.
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

} // namespace Platform
