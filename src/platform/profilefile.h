#pragma once

#include <QString>

// Our own reader and writer of Windows profile (INI) files, used where the
// Windows profile functions do not exist. Same rules: section and key names match
// without regard to case, the first matching section and key win, a write keeps
// every other line of the file as it was.
namespace ProfileFile {

QString readString(const QString& file, const QString& section, const QString& key, bool* found);
int readInt(const QString& file, const QString& section, const QString& key, int defaultValue);
bool writeString(const QString& file, const QString& section, const QString& key, const QString& value);

// The integer rule of the profile functions: the leading decimal digits count,
// text without digits gives 0, a negative value gives 0.
int profileIntFromText(const QString& text);

} // namespace ProfileFile
