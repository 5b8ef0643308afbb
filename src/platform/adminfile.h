#pragma once

#include <QByteArray>
#include <QString>

// Small files that only an administrator may write (the service password's
// hash). A folder others may write to can hold such a file: whoever replaces it
// owns the replacement, which is then refused.
namespace Platform {

// Reads the file at `path` (at most maxSize bytes) when only an administrator can
// have written it: a plain file (not a link), owned by root (on Windows by the
// Administrators group or the system), writable by nobody else (on POSIX not
// group- or world-writable, one name only; on Windows no write access for other
// accounts). True with the content when so. False otherwise: *problem empty when
// there is no such file, else the reason it was refused.
bool readAdministratorFile(const QString& path, qint64 maxSize, QByteArray* content, QString* problem);

// Writes `content` as a fresh file (never through a link or an existing file)
// and renames it over `path`: readable by every user, writable only by
// administrators. Must be run by an administrator (root). False with *error.
bool writeAdministratorFile(const QString& path, const QByteArray& content, QString* error);

} // namespace Platform
