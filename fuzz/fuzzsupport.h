#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a Qt application object, the input as text, and
// a private scratch folder for targets that must hand their input over as a file.
namespace FuzzSupport {

// Creates the application object once (plugins and codecs look for it) and
// silences Qt's own warnings, which would otherwise flood the fuzzer's output.
void initialise();

// Fills the switch-name lists with the names the program's start-up registers
// before its first parse ("test", "restart"; "output_format" takes two values).
void registerSwitchNames();

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

inline QString utf8(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
}

// Raw UTF-16 code units (odd trailing byte dropped): reaches lone surrogates and
// every other QChar that UTF-8 decoding would have replaced.
QString utf16(const uint8_t* data, size_t size);

// Absolute path of a file in the process's scratch folder (created on first use,
// removed when the process ends).
QString scratchPath(const QString& fileName);

// Replaces the file's content; aborts when it cannot, since a target that silently
// stops writing its input would fuzz nothing.
void writeFile(const QString& path, const QByteArray& content);

} // namespace FuzzSupport
