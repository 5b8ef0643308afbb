#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include "core/rebuildarguments.h"

class QVeltraNEV5UParameters;

// The acquisition side of the rebuild tool: what it is told about one
// acquisition, taken from the settings store, and starting it.
namespace RebuildLauncher {

// The settings of the store, the frame of the main window (frameGeometry(),
// screen coordinates) and the orientation widget's value.
RebuildArguments arguments(QVeltraNEV5UParameters& store, const QRect& windowFrame, int orientation,
                           const QString& nftPath, const QString& calibrationFolder);

// Starts the tool beside the module for one stored acquisition, detached (the
// module neither waits for it nor reads its result), in the base directory.
// The calibration folder of sensorType is prepared first. Returns the
// problems for the log, in the order they happened; nothing at all when the
// tool is not there.
QStringList start(QVeltraNEV5UParameters& store, const QRect& windowFrame, int orientation, const QString& nftPath,
                  const QString& sensorType);

} // namespace RebuildLauncher
