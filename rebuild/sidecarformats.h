#pragma once

#include "core/qveltrahelper.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The three forms of the NFO sidecar, each the way the module's own readers take
// it back when the file is dropped on its window:
//   INI   writeIni text in UTF-16 (little-endian) with a byte-order mark, as the NFT;
//   XML   UTF-8, document type and document element "NFO", one element per section
//         holding one element per key whose text is the value (readXml);
//   JSON  UTF-8, an array with one object per section, mapping the section name to an
//         array that holds one object of all its keys (readJson).
namespace SidecarFormats {

constexpr const char* xmlRootName = "NFO";

QByteArray toIni(const QVeltraSectionMap& sections);
// Names that are not XML names are made into one (see xmlName); each change is
// described in *warnings.
QByteArray toXml(const QVeltraSectionMap& sections, QStringList* warnings);
QByteArray toJson(const QVeltraSectionMap& sections);

// An INI key may hold blanks, colons or begin with a digit; as an element name it
// would break the document. Every character that an XML name cannot hold becomes
// "_", and a name that cannot begin as it does gets a leading "_".
QString xmlName(const QString& name);

} // namespace SidecarFormats
