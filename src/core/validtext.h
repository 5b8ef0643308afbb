#pragma once

#include <QString>

#include "core/qveltrahelper.h"

// Texts from drops, parameter files and the driver go into the sidecars a host
// reads as UTF-16. A NUL ends a string for most readers, and a lone surrogate is
// no character at all: both are replaced by U+FFFD before anything is written.
namespace ValidText {

// How many characters of text were replaced.
int replaceInvalid(QString& text);

// The same over every section name, key and text value; other values are
// left as they are. The number of characters replaced in all.
int replaceInvalid(QVeltraSectionMap& sections);

} // namespace ValidText
