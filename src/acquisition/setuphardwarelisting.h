#pragma once

#include <QVector>

#include <optional>

#include "acquisition/setuphardwareunit.h"

class QLibrary;

// Reads, for the setup dialog, the units of a loaded driver library: their
// names and sensors through the units' own operations, and the file of the
// library behind each one through getVELTRALibraries.
namespace SetupHardwareListing {

// Nothing when there is no library or it lacks enumVELTRAHardware; an empty
// list when it has no units. Library file names are filled only when
// getVELTRALibraries gives exactly one entry per unit.
std::optional<QVector<SetupHardwareUnit>> fromLibrary(QLibrary* library);

} // namespace SetupHardwareListing
