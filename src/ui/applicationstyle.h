#pragma once

#include <QDir>

// The look of the running module, chosen from the files beside the program.
namespace ApplicationStyle {

// First match wins: the folder "Style", the resource file "KRIX Style.rcc", or
// Qt's "Fusion" style.
enum class Source { Folder, Resource, Fusion };
Source select(const QDir& baseDirectory);

// Loads the style again, as the setup button's right click asks: the folder
// "Style" when there is one, otherwise the resource file.
Source reload(const QDir& baseDirectory);

// Unknown style-sheet variables are shown in a warning box titled
// "information" (QVeltraHelper::setMessageReporter).
void reportStyleProblemsInMessageBoxes();

} // namespace ApplicationStyle
