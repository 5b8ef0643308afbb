#include "acquisition/rebuildlauncher.h"

#include "acquisition/calibrationfolder.h"
#include "config/qveltranev5uparameters.h"
#include "core/qveltrahelper.h"

#include <QFileInfo>
#include <QProcess>

namespace RebuildLauncher {

RebuildArguments arguments(QVeltraNEV5UParameters& store, const QRect& windowFrame, int orientation,
                           const QString& nftPath, const QString& calibrationFolder)
{
    const OutputOptions options = store.outputOptions();

    RebuildArguments a;
    a.hostMode = store.hostMode;
    a.gamma = store.intValue(Setting::Gamma);
    a.brightness = store.intValue(Setting::Brightness);
    a.contrast = store.intValue(Setting::Contrast);
    a.filterLevel = store.intValue(Setting::FilterLevel);
    a.filterValue = store.intValue(Setting::FilterValue);
    a.showPreview = store.boolValue(Setting::ShowPreview);
    a.showThumbnails = store.boolValue(Setting::ShowThumbnails);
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
    a.subtractDark = store.boolValue(Setting::SubtractDark);
    a.applyFFC = store.boolValue(Setting::ApplyFFC);
    a.correctDeads = store.boolValue(Setting::CorrectDeads);
    a.applyMedian = store.boolValue(Setting::ApplyMedian);
    a.orientation = orientation;
    a.adjustFFC = store.boolValue(Setting::AdjustFFC);
    a.blur = store.boolValue(Setting::Blur);
    return a;
}

QStringList start(QVeltraNEV5UParameters& store, const QRect& windowFrame, int orientation, const QString& nftPath,
                  const QString& sensorType)
{
    QStringList problems;
    const QString program = RebuildArguments::toolPath();
    if (program.isEmpty())
        return problems;
    const CalibrationFolder calibration = CalibrationFolder::prepare(sensorType);
    if (!calibration.problem().isEmpty())
        problems << calibration.problem();
    const RebuildArguments a =
        arguments(store, windowFrame, orientation, QFileInfo(nftPath).absoluteFilePath(), calibration.path());
    if (!QProcess::startDetached(program, a.toList(), QVeltraHelper::baseDirectory().absolutePath()))
        problems << QStringLiteral("The rebuild tool %1 could not be started.").arg(program);
    return problems;
}

} // namespace RebuildLauncher
