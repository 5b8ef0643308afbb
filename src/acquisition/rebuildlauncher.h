#pragma once

#include <QRect>
#include <QString>

#include "core/rebuildarguments.h"

class QVeltraNEV5UParameters;

// The acquisition side of the rebuild tool: what it is told about one
// acquisition, taken from the settings store.
namespace RebuildLauncher {

// The settings of the store, the frame of the main window (frameGeometry(),
// screen coordinates) and the orientation widget's value.
RebuildArguments arguments(QVeltraNEV5UParameters& store, const QRect& windowFrame, int orientation,
                           const QString& nftPath, const QString& calibrationFolder);

} // namespace RebuildLauncher
