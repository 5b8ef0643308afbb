#pragma once

#include <QString>

// Lets a test stand a folder of its own in for the program's folder, so that
// the files looked up beside the program (translations, style folder, style
// resource file) can be laid out without writing next to the test binary.
// An empty path restores the real lookup.
namespace KrixBaseDirectory {
void setOverride(const QString& path);
QString overridePath();
} // namespace KrixBaseDirectory
