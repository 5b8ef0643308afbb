#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The only place that knows the operating system. Everything the module needs
// from Windows (its UTF-16 command line, the local application-data folder, the
// profile-file functions, the access grant of the shared settings folder, the
// rebuild tool's file name) is asked for here; off Windows the same calls are
// answered by code of our own with the same semantics.
namespace Platform {

// The process's own arguments as UTF-16 strings, program path first. On Windows
// they come from the wide command line (not from argv, which is in the ANSI code
// page and loses characters); elsewhere from argv, decoded as the locale does.
QStringList commandLineArguments(int argc, char** argv);

// Absolute folder of the running program file, known before any application
// object exists. Empty when it cannot be found.
QString executableFolder(const char* argv0);

// The user's local application-data folder (CSIDL_LOCAL_APPDATA on Windows,
// $XDG_DATA_HOME or ~/.local/share elsewhere). Empty when it cannot be found.
QString localAppDataFolder();

// Profile (INI) file access with the Windows profile-function semantics: section
// and key names compare without regard to case, integers read with a default,
// strings written in place keeping the rest of the file.
int profileInt(const QString& file, const QString& section, const QString& key, int defaultValue);
bool writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value);

// Gives the built-in Users group full control of the shared settings folder.
// On Windows this starts "Icacls" detached and does not wait. Elsewhere nothing is
// started: an administrator prepares the folder once (see the README).
void grantSharedFolderAccess(const QString& folder);

// Tests observe the grant requests through this hook; when set, it is called
// instead of the platform's own grant.
void setGrantHook(std::function<void(const QString& folder)> hook);

// File name of the rebuild tool beside the module ("KRIXRbld.exe" on Windows).
QString rebuildToolFileName();

// File name suffix the driver library carries on this platform (for messages;
// QLibrary adds it by itself).
QString sharedLibrarySuffix();

// Bytes the calling user may still write on the file system holding the folder,
// asked of that file system itself (no mount table needed: a folder in a
// container or a chroot is answered too); -1 when the folder cannot be reached.
qint64 bytesAvailable(const QString& folder);

// The calling thread yields the processor to the rest of the process when
// both want it (work nobody waits for: sending to a PACS). It is not starved:
// on Linux its nice value goes up by 10 (the thread's own), elsewhere Qt's
// low priority.
void lowerCurrentThreadPriority();

} // namespace Platform
