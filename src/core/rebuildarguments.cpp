#include "rebuildarguments.h"

#include <QFileInfo>

#include "core/qveltrahelper.h"
#include "core/hostmode.h"
#include "platform/platform.h"

namespace {

QString number(int value)
{
    return QString::number(value);
}

} // namespace

bool RebuildArguments::plainRebuild() const
{
    return hostMode == HostModes::Imaging
        || (gamma == 100 && brightness == 0 && contrast == 0 && filterLevel == 0);
}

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
        args << QStringLiteral("/rf") << QStringLiteral("/G") << number(gamma) << QStringLiteral("/L")
             << number(brightness) << QStringLiteral("/C") << number(contrast) << QStringLiteral("/V")
             << number(filterLevel) << QStringLiteral("/F") << number(filterValue);
    }
    args << QStringLiteral("/P2");
    if (showPreview)
        args << QStringLiteral("/PW");
    if (showThumbnails)
        args << QStringLiteral("/Tx") << number(thumbnailX) << QStringLiteral("/Ty") << number(thumbnailY);
    else
        args << QStringLiteral("/Tx") << QStringLiteral("-1") << QStringLiteral("/Ty") << QStringLiteral("-1");
    args << QStringLiteral("/OutB") << number(outBin) << QStringLiteral("/OutR") << number(outRaw)
         << QStringLiteral("/Out8") << number(out8) << QStringLiteral("/Out16") << number(out16)
         << QStringLiteral("/OutN") << number(outNfo);
    args << QStringLiteral("/Lang") << language();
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

QString RebuildArguments::toolPath()
{
    const QFileInfo tool(QVeltraHelper::baseDirectory().absoluteFilePath(Platform::rebuildToolFileName()));
    return tool.isFile() ? tool.absoluteFilePath() : QString();
}
