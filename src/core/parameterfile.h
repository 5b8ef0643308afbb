#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <functional>

#include "core/qveltrahelper.h"

struct HostCommand;

// Reading the parameter files a host names on the command line. A host may point at
// anything, so every reader takes at most maxSize bytes from a regular file and
// treats everything else (missing, unreadable, a folder, a pipe or device, or larger
// than maxSize) as unreadable: the result is then empty.
//
// Hosts write these files in whatever encoding they have. A file is read where its
// encoding can be told for certain: a byte-order mark, the zero bytes of UTF-16
// text, XML's encoding declaration, or bytes that are valid UTF-8. Anything else is
// refused rather than read as garbled names. Characters that no text may hold (NUL,
// unpaired surrogates) are replaced by U+FFFD. Every refusal and replacement is said
// in a note that travels with the command object to the running instance, which
// logs it: a host's patient never goes missing without a word.
namespace ParameterFile {

// Real parameter files hold a few kilobytes; 16 MiB leaves room for any host while
// keeping a mistaken path (a disc image, a log) from being read into memory.
constexpr qint64 maxSize = 16 * 1024 * 1024;

// The whole file, or an empty array with *ok false when it is unreadable as above;
// *problem (when given) then says why.
QByteArray readBounded(const QString& path, bool* ok = nullptr, QString* problem = nullptr);

// Text of a UTF-8 file; a byte-order mark (UTF-8, UTF-16 or UTF-32) overrides.
QString decodeUtf8(const QByteArray& bytes);
// Text of a UTF-16 file; a byte-order mark overrides, without one it is little-endian.
QString decodeUtf16(const QByteArray& bytes);

// The text of a file's bytes, with the encoding it was read as, or the reason it
// was refused (text empty).
struct Decoded
{
    QString text;
    QString encoding;  // "UTF-8", "UTF-16LE", "ISO-8859-1", ...
    QString problem;   // empty when the text could be read
    int replaced = 0;  // bytes that did not decode, each now U+FFFD
};

// An INI file: a byte-order mark; else UTF-16 told by its zero bytes (little- or
// big-endian); else valid UTF-8 (ASCII included); else refused.
Decoded decodeIni(const QByteArray& bytes);
// A JSON file: the same rules as INI.
Decoded decodeJson(const QByteArray& bytes);
// An XML file: a byte-order mark; else UTF-16 told by its zero bytes; else the
// encoding its declaration names (bytes that do not fit it are refused); else
// valid UTF-8; else refused.
Decoded decodeXml(const QByteArray& bytes);

// Replaces each NUL and each unpaired surrogate by U+FFFD; returns how many.
int replaceInvalidCharacters(QString& text);
// The same in every section name, key and text value.
int replaceInvalidCharacters(QVeltraSectionMap& sections);

enum class Format { Xml, Ini, Json };

struct Reading
{
    QVeltraSectionMap sections;
    QString encoding;
    QString problem;  // why nothing, or not all, was read; empty when all was
    int replaced = 0; // characters replaced by U+FFFD
    // What the running instance's log says about this reading; empty when the
    // file was read whole without a change.
    QString note() const;
};

// Reads the file in its format (XML checked against rootName).
Reading read(Format format, const QString& path, const QString& rootName = QStringLiteral("PARAM"));

// The sections of each format, as read() gives them.
QVeltraSectionMap readXml(const QString& path, const QString& rootName);
QVeltraSectionMap readIni(const QString& path);
QVeltraSectionMap readJson(const QString& path);

// A sidecar's sections from its bytes, whichever of the rebuild tool's forms it
// has: INI in UTF-16, XML, JSON, tried in that order; the first reading that
// `complete` accepts, else an empty map.
QVeltraSectionMap readSidecar(const QByteArray& bytes, const std::function<bool(const QVeltraSectionMap&)>& complete);

// The command object's key that carries a reading's note.
QString noteKey();
// The log line for a command object whose parameter file gave a note ("Parameter
// file <path>: <note>"), empty when there is none.
QString logLine(const HostCommand& command);
QString logLine(const QJsonDocument& command);
// Sends logLine(command) to the log (CoreLog) when there is one.
void reportNote(const HostCommand& command);
void reportNote(const QJsonDocument& command);

} // namespace ParameterFile
