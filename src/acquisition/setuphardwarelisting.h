#pragma once

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QVector>

#include "acquisition/setuphardwareunit.h"

// Describes, for the setup dialog, the units of a driver library: their names
// and sensors through the units' own operations, and the file of the library
// behind each one. HardwareLibrary::listUnits() gives it what the library's
// exports return.
namespace SetupHardwareListing {

// Library file names are filled only when `files` gives exactly one entry per
// unit; objects that are gone or are no hardware units are left out.
QVector<SetupHardwareUnit> describe(const QVector<QPointer<QObject>>& units, const QVector<QPointer<QLibrary>>* files);

} // namespace SetupHardwareListing
