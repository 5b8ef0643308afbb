#include "acquisition/rebuildlauncher.h"

#include "config/qveltranev5uparameters.h"

namespace RebuildLauncher {

RebuildArguments arguments(QVeltraNEV5UParameters& store, const QRect& windowFrame, int orientation,
                           const QString& nftPath, const QString& calibrationFolder)
{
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
    a.subtractDark = gui("SubstractDark", true);
    a.applyFFC = gui("ApplyFFC", true);
    a.correctDeads = gui("CorrectDeads", true);
    a.applyMedian = gui("ApplyMedian", true);
    a.orientation = orientation;
    a.adjustFFC = gui("AdjustFFC", true);
    a.blur = options.blur();
    return a;
}

} // namespace RebuildLauncher
