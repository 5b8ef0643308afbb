/*
 * Turns a hardware status into the plain data the circular gauge shows, and an icon value into the
 * embedded image drawn for it. tableEntry holds the per-status table. circleStatusDisplay adds the
 * clearsData flag for the alarm statuses on top of it. circleIconImage names the SVG and PNG paths
 * of an icon, and circleIconResource returns the first of them that exists and loads.
 */
#include "ui/widgets/circlestatusdisplay.h"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>

#include "ui/widgets/qveltracirclewidget.h"

namespace {

using W = QVeltraCircleWidget;

// Sets listed; every other field keeps its default unless the caller changes it.
CircleStatusDisplay show(int icon, const QColor& colour, int progress)
{
    CircleStatusDisplay d;
    d.listed = true;
    d.icon = icon;
    d.colour = colour;
    d.progress = progress;
    return d;
}

} // namespace

namespace {

// firstErrorSeen is read only for Error. Statuses not in the switch return a default display, with
// listed false.
CircleStatusDisplay tableEntry(hardwareStatus status, bool firstErrorSeen)
{
    using namespace CircleColours;
    switch (status) {
    case Unknown: {
        // Listed, but with icon −1 and an invalid colour, so only progress changes, to 0, and the
        // gauge value is hidden.
        CircleStatusDisplay d = show(-1, QColor(), 0);
        d.hideGauge = true;
        return d;
    }
    case Detecting: return show(W::IconSharing, neutral(), 10);
    case NoSpace: return show(W::IconDisk, alarm(), 100);
    case NoHardware: return show(W::IconUsb, alarm(), 100);
    case Detected: return show(W::IconNone, neutral(), 25);
    case HardwareChanged: return show(W::IconNone, alarm(), 10);
    case InSetup: return show(W::IconSetup, setup(), 100);
    case Error: {
        // Both branches set marksFirstError; only the icon and colour differ with firstErrorSeen.
        CircleStatusDisplay d = firstErrorSeen ? show(W::IconError, alarm(), 100)
                                               : show(W::IconDelay, delay(), 100);
        d.marksFirstError = true;
        return d;
    }
    // Keeps the current icon but turns the shape to the alarm colour at 5 %.
    case Watchdog: return show(-1, alarm(), 5);
    case Flashing: return show(W::IconFlashing, neutral(), 35);
    case Flashed: return show(W::IconNone, neutral(), 50);
    case Reserving: return show(W::IconReserving, neutral(), 80);
    case Reserved: return show(W::IconNone, neutral(), 85);
    case Arming: return show(W::IconAdjustment, neutral(), 90);
    case Armed: {
        CircleStatusDisplay d = show(W::IconArmed, armed(), 100);
        // The shape jumps to 100 before animating, rather than growing from where it was.
        d.progressAtOnce = true;
        d.marksFirstError = true;
        return d;
    }
    // An invalid colour and progress −1 leave the shape's colour and progress as they are; only
    // the icon changes.
    case Acquiring: return show(W::IconAcquiring, QColor(), -1);
    case Acquired: return show(W::IconNone, QColor(), -1);
    case ReadFlash:
    case ReadAdvancedFlash: return show(W::IconFlashContents, neutral(), 75);
    default: return CircleStatusDisplay();
    }
}

} // namespace

CircleStatusDisplay circleStatusDisplay(hardwareStatus status, bool firstErrorSeen)
{
    CircleStatusDisplay d = tableEntry(status, firstErrorSeen);
    // A red (or yellow) ring around the last image's dose reads as "dose too
    // high": the alarms take the value off so that their icon shows at once.
    switch (status) {
    // This applies to every Error, including the yellow delay shown before firstErrorSeen.
    case Error:
    case NoSpace:
    case NoHardware:
    case HardwareChanged:
    case Watchdog:
        d.clearsData = true;
        break;
    default:
        break;
    }
    return d;
}

CircleIconImage circleIconImage(int icon)
{
    // These icons get both an SVG and a PNG path under Steps with the same base name.
    const auto step = [](const char* name) {
        return CircleIconImage{QStringLiteral(":/Resources/Steps/%1.svg").arg(QLatin1String(name)),
                               QStringLiteral(":/Resources/Steps/%1.png").arg(QLatin1String(name))};
    };
    const auto pngOnly = [](const QString& path) { return CircleIconImage{QString(), path}; };

    switch (icon) {
    case W::IconError: return step("Error");
    case W::IconUsb: return step("USB");
    // pngOnly leaves svg empty, so circleIconResource goes straight to the PNG.
    case W::IconNetwork: return pngOnly(QStringLiteral(":/Resources/RJ45.png"));
    case W::IconDisk: return step("HDD");
    case W::IconSharing: return pngOnly(QStringLiteral(":/Resources/Sharing.png"));
    case W::IconFlashContents: return step("FFC");
    case W::IconSetup: return step("Setup");
    // Reserving shares the Sharing image.
    case W::IconReserving: return pngOnly(QStringLiteral(":/Resources/Sharing.png"));
    case W::IconFlashing: return step("Flashing");
    case W::IconArmed: return step("Arming");
    case W::IconAcquiring: return step("Acquiring");
    case W::IconAdjustment: return step("Adjustment");
    case W::IconPeace: return pngOnly(QStringLiteral(":/Resources/Steps/Peace.png"));
    case W::IconDelay: return step("Delay");
    default: return CircleIconImage();
    }
}

QString circleIconResource(int icon)
{
    const CircleIconImage image = circleIconImage(icon);
    // QSvgRenderer complains on stderr about files that are not there, and most
    // PNG fallbacks are not, so look before loading.
    if (!image.svg.isEmpty() && QFile::exists(image.svg) && QSvgRenderer(image.svg).isValid())
        return image.svg;
    if (!image.png.isEmpty() && QFile::exists(image.png) && !QImage(image.png).isNull())
        return image.png;
    // Reached for IconNone, unknown values and icons whose files are both absent or unreadable.
    return QString();
}
