/*
 * Turns the acquisition settings into the rebuild tool's command line. fromSettings collects the
 * store's output options, GUI switches, the window frame and the paths into one RebuildArguments.
 * toList then writes them as switches in a fixed order, choosing either a plain rebuild or one
 * with image adjustments. toolPath finds the tool in the base directory.
 */
#include "rebuildarguments.h"

#include <QFileInfo>

#include "app/qveltrahelper.h"
#include "config/qveltranev5uparameters.h"
#include "platform/platform.h"

namespace {

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// A plain rebuild is chosen for the imaging host, or when all four adjustments are neutral (gamma
// 100, the rest 0); filterValue plays no part here. Gamma 100, brightness 0 and contrast 5 give
// /rf.
bool RebuildArguments::plainRebuild() const
{
    return hostMode == QVeltraNEV5UParameters::ImagingHost
        || (gamma == 100 && brightness == 0 && contrast == 0 && filterLevel == 0);
}

// The override wins over the saved language, and with both empty the tool gets "en".
QString RebuildArguments::language() const
{
    if (!languageOverride.isEmpty())
        return languageOverride;
    if (!savedLanguage.isEmpty())
        return savedLanguage;
    return QStringLiteral("en");
}

QString RebuildArguments::rotationAngle(int orientation)
{
    // Codes outside 0 to 4 give an empty string, so toList leaves out /Rotate altogether.
    switch (orientation) {
    case 0: // none
    case 1: // up
        return QStringLiteral("0");
    case 2: // down
        return QStringLiteral("180");
    case 3: // left
        return QStringLiteral("90");
    case 4: // right
        return QStringLiteral("-90");
    default:
        return QString();
    }
}

QStringList RebuildArguments::toList() const
{
    QStringList args;
    if (plainRebuild()) {
        args << QStringLiteral("/rb");
    } else {
        // Each adjustment follows its switch as a separate list entry, and filterValue is included
        // although it does not decide the mode.
        args << QStringLiteral("/rf") << QStringLiteral("/G") << number(gamma) << QStringLiteral("/L")
             << number(brightness) << QStringLiteral("/C") << number(contrast) << QStringLiteral("/V")
             << number(filterLevel) << QStringLiteral("/F") << number(filterValue);
    }
    args << QStringLiteral("/P2");
    if (showPreview)
        args << QStringLiteral("/PW");
    // Without thumbnails both positions are still sent, as -1, instead of leaving the switches
    // out.
    if (showThumbnails)
        args << QStringLiteral("/Tx") << number(thumbnailX) << QStringLiteral("/Ty") << number(thumbnailY);
    else
        args << QStringLiteral("/Tx") << QStringLiteral("-1") << QStringLiteral("/Ty") << QStringLiteral("-1");
    args << QStringLiteral("/OutB") << number(outBin) << QStringLiteral("/OutR") << number(outRaw)
         << QStringLiteral("/Out8") << number(out8) << QStringLiteral("/Out16") << number(out16)
         << QStringLiteral("/OutN") << number(outNfo);
    args << QStringLiteral("/Lang") << language();
    // The path goes in even when it is empty, as one entry after its switch.
    args << QStringLiteral("/N") << nftPath;
    args << QStringLiteral("/CF") << calibrationFolder;
    if (subtractDark)
        args << QStringLiteral("/DARK");
    if (applyFFC)
        args << QStringLiteral("/FFC");
    if (correctDeads)
        args << QStringLiteral("/DEAD");
    if (applyMedian)
        args << QStringLiteral("/MEDIAN");
    const QString angle = rotationAngle(orientation);
    if (!angle.isEmpty())
        args << QStringLiteral("/Rotate") << angle;
    if (adjustFFC)
        args << QStringLiteral("/NRGY");
    if (blur)
        args << QStringLiteral("/BLUR");
    return args;
}

RebuildArguments RebuildArguments::fromSettings(QVeltraNEV5UParameters& store, const QRect& windowFrame,
                                                int orientation, const QString& nftPath,
                                                const QString& calibrationFolder)
{
    // Reads a boolean from the GUI section, with def as its default.
    const auto gui = [&store](const char* key, bool def) {
        return store.value(QStringLiteral("GUI"), QLatin1String(key), def).toBool();
    };
    const OutputOptions options = store.outputOptions();

    RebuildArguments a;
    a.hostMode = store.hostMode;
    a.gamma = options.gamma();
    a.brightness = options.brightness();
    a.contrast = options.contrast();
    a.filterLevel = options.filterLevel();
    a.filterValue = options.filterValue();
    a.showPreview = gui("ShowPreview", false);
    a.showThumbnails = gui("ShowThumbnails", true);
    // The thumbnail anchors at the frame's horizontal centre and bottom edge: for QRect(100, 50,
    // 400, 300), x is (100+499)/2 = 299 and y is 349.
    a.thumbnailX = windowFrame.center().x();
    a.thumbnailY = windowFrame.bottom();
    a.outBin = options.binFormat();
    a.outRaw = options.rawFormat();
    a.out8 = options.eightBitFormat();
    a.out16 = options.sixteenBitFormat();
    a.outNfo = options.nfoFormat();
    a.languageOverride = store.languageOverride();
    a.savedLanguage = store.savedLanguage();
    a.nftPath = nftPath;
    a.calibrationFolder = calibrationFolder;
    // The four corrections and adjustFFC default to on, while the preview defaults to off.
    a.subtractDark = gui("SubstractDark", true);
    a.applyFFC = gui("ApplyFFC", true);
    a.correctDeads = gui("CorrectDeads", true);
    a.applyMedian = gui("ApplyMedian", true);
    a.orientation = orientation;
    a.adjustFFC = gui("AdjustFFC", true);
    a.blur = options.blur();
    return a;
}

QString RebuildArguments::toolPath()
{
    // When no file is found, or a directory stands at that path, the result is an empty string,
    // which launch takes to mean there is no tool to run.
    const QFileInfo tool(QVeltraHelper::baseDirectory().absoluteFilePath(Platform::rebuildToolFileName()));
    return tool.isFile() ? tool.absoluteFilePath() : QString();
}
