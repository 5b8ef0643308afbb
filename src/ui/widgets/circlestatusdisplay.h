#pragma once

#include <QColor>
#include <QString>

#include "core/hardwarestatus.h"

// What the circular gauge shows for one hardware status. Kept as plain data so
// the whole table can be checked without painting anything.
struct CircleStatusDisplay
{
    bool listed = false;        // false: the status leaves the gauge as it is
    int icon = -1;              // VeltraIcon value; -1 keeps the current icon
    QColor colour;              // invalid keeps the current shape colour
    int progress = -1;          // shape progress to animate to; -1 keeps it
    bool progressAtOnce = false; // jump to the progress first, then animate
    bool hideGauge = false;     // animate the gauge value back to -1 (hidden)
    bool marksFirstError = false; // from now on an Error is a real error
    bool clearsData = false;    // take a shown value off the gauge (alarms)
};

// The colours of the status table.
namespace CircleColours {
inline QColor alarm() { return QColor(246, 50, 74); }
inline QColor setup() { return QColor(255, 184, 0); }
inline QColor delay() { return QColor(255, 230, 0); }
inline QColor armed() { return QColor(34, 212, 255); }
inline QColor neutral() { return QColor(Qt::white); }
} // namespace CircleColours

// The display for `status`. `firstErrorSeen` tells whether an Error or an Armed
// has already been shown in this process: until then an Error is shown as a
// delay (yellow hourglass), afterwards as an error (red).
CircleStatusDisplay circleStatusDisplay(hardwareStatus status, bool firstErrorSeen);

// The embedded images of one VeltraIcon value. `svg` is empty for icons that
// only exist as a PNG; both are empty for "no icon" and unknown values.
struct CircleIconImage
{
    QString svg;
    QString png;
};
CircleIconImage circleIconImage(int icon);

// The image that is actually drawn: the SVG when it is a valid SVG document,
// otherwise the PNG when it loads, otherwise an empty string.
QString circleIconResource(int icon);
