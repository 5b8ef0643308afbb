#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include "core/qveltrahelper.h"

// Everything the rebuild tool is told about one acquisition. The acquisition
// side fills it from the settings (RebuildLauncher::arguments); toList() turns
// it into the tool's command line, whose order the tool relies on.
struct RebuildArguments
{
    // Filter block ("/rb" or "/rf" with five values).
    int hostMode = 0;           // 1 (imaging) always asks for the plain rebuild
    int gamma = 100;
    int brightness = 0;
    int contrast = 0;
    int filterLevel = 0;
    int filterValue = 63;

    bool showPreview = false;
    // Where the tool puts its thumbnail: the centre x and bottom y of the
    // window's frame in screen coordinates.
    bool showThumbnails = true;
    int thumbnailX = -1;
    int thumbnailY = -1;

    // Output codes: BIN, RAW, 8-bit, 16-bit, NFO.
    int outBin = 0;
    int outRaw = 0;
    int out8 = 0;
    int out16 = 0;
    int outNfo = 0;
    int outDicom = 0;           // "/OutD", sent only when not 0

    QString languageOverride;   // the host's "lang", wins when not empty
    QString savedLanguage;      // GUI/Language, then "en"

    QString nftPath;
    QString calibrationFolder;

    bool subtractDark = true;
    bool applyFFC = true;
    bool correctDeads = true;
    bool applyMedian = true;

    int orientation = 0;        // SensorOrientation of the orientation widget
    bool adjustFFC = true;
    bool blur = true;

    QStringList toList() const;

    // The language the tool is asked to speak.
    QString language() const;
    // "/Rotate" angle for a SensorOrientation; empty for a value outside the enumeration.
    static QString rotationAngle(int orientation);
    // True when the tool is to rebuild without any filter ("/rb").
    bool plainRebuild() const;

    // Full path of the rebuild tool in the base directory, or empty when it is not there.
    static QString toolPath();
};

// What the module writes and the rebuild tool reads must agree on size: the
// tool refuses a sidecar above maxBytes, so the module cuts what it puts into
// an NFT until it fits, and says so in the log. The host's parameter files may
// be four times as large, so a record field alone could pass the limit.
namespace SidecarLimits {

// The largest NFT the tool reads, byte-order mark included.
constexpr qint64 maxBytes = 4 * 1024 * 1024;
// A patient's or practitioner's field is a name or an identifier: anything
// longer than this is cut whatever the size of the rest.
constexpr int maxRecordField = 1024;

// The size of the NFT that writeIni and the UTF-16 form give for these sections.
qint64 nftBytes(const QVeltraSectionMap& sections);

// Cuts record fields (PATIENT, DOCTOR) longer than maxRecordField, then, while
// the NFT would still be too large, other long values and at last whole keys,
// largest first; never the keys the module and the tool read. One log line
// per change (the last one sums up when there are many).
QStringList fit(QVeltraSectionMap& sections);

} // namespace SidecarLimits
