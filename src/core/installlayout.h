#pragma once

#include <QDir>

// Where the program's files are. It runs from one folder (the build folder, a
// copied folder, Windows), or installed under a prefix:
//   <prefix>/bin         KRIX
//   <prefix>/lib/krix    its own parts: window part, driver library, rebuild tool
//   <prefix>/share/krix  translations, the style file or "Style" folder
// QVeltraHelper::baseDirectory() is the folder of the parts (lib/krix).
namespace InstallLayout {

// The prefix when the program in applicationDir runs installed (applicationDir
// is <prefix>/bin and <prefix>/lib/krix exists); empty otherwise.
QString installedPrefix(const QString& applicationDir);

// The folder of translations and style: the base directory, or <prefix>/share/krix.
QDir dataDirectory();

} // namespace InstallLayout
