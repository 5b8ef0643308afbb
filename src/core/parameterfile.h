#pragma once

#include <QByteArray>
#include <QString>

#include "core/qveltrahelper.h"

// Reading the parameter files a host names on the command line. A host may point at
// anything, so every reader takes at most maxSize bytes from a regular file and
// treats everything else (missing, unreadable, a folder, a pipe or device, or larger
// than maxSize) as unreadable: the result is then empty.
namespace ParameterFile {

// Real parameter files hold a few kilobytes; 16 MiB leaves room for any host while
// keeping a mistaken path (a disc image, a log) from being read into memory.
constexpr qint64 maxSize = 16 * 1024 * 1024;

// The whole file, or an empty array with *ok false when it is unreadable as above.
QByteArray readBounded(const QString& path, bool* ok = nullptr);

// Text of a UTF-8 file; a byte-order mark (UTF-8, UTF-16 or UTF-32) overrides.
QString decodeUtf8(const QByteArray& bytes);
// Text of a UTF-16 file; a byte-order mark overrides, without one it is little-endian.
QString decodeUtf16(const QByteArray& bytes);

// The three formats: XML in UTF-8 checked against rootName, INI in UTF-16, JSON.
QVeltraSectionMap readXml(const QString& path, const QString& rootName);
QVeltraSectionMap readIni(const QString& path);
QVeltraSectionMap readJson(const QString& path);

} // namespace ParameterFile
