#pragma once

#include <QString>

#include "core/qveltrahelper.h"

// The section-map readers with what a caller needs to tell the user why a text
// gave less than it held. QVeltraHelper's readers are these without the reason.
namespace SectionMaps {

// QVeltraHelper::readXml; *problem (when given) is set to why the text was
// refused (another document type) or read only in part (not well-formed XML),
// and left empty when the whole text was read.
QVeltraSectionMap readXml(const QString& text, const QString& rootName, QString* problem);

} // namespace SectionMaps
