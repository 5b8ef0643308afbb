#pragma once

#include <QString>
#include <QStringList>

// What the module asks of one run, read from the argument list it passes:
//   /rb | /rf /G g /L l /C c /V v /F f    filter block (raw, or the filter values)
//   /P2  /PW                               processing profile, preview window
//   /Tx x /Ty y                            thumbnail anchor; -1 -1 is none
//   /OutB b /OutR r /Out8 e /Out16 s /OutN n   output codes
//   /OutD d                                DICOM object: 0 none, 1 "<base>_dicom.dcm"
//   /Lang code  /N nft  /CF folder
//   /DARK /FFC /DEAD /MEDIAN /Rotate a /NRGY /BLUR
// Switch names compare without regard to case and may come in any order.
class RebuildOptions
{
public:
    // Filter block. Without /rf nothing of it applies.
    bool filtered = false;
    int gamma = 100;
    int brightness = 0;
    int contrast = 0;
    int filterLevel = 0;
    int filterValue = 63;
    bool blur = false;

    bool profile2 = false;
    bool preview = false;

    int thumbnailX = -1;
    int thumbnailY = -1;

    int binCode = 0;
    int rawCode = 0;
    int eightBitCode = 0;
    int sixteenBitCode = 0;
    int nfoCode = 0;
    int dicomCode = 0;

    QString language;
    QString nftPath;
    QString calibrationFolder;

    bool subtractDark = false;
    bool flatField = false;
    bool deadPixels = false;
    bool median = false;
    bool energy = false;

    // Quarter turns clockwise: "/Rotate 90" is 1, "-90" is 3, "180" is 2.
    int quarterTurns = 0;

    // The module sends -1 -1 when thumbnails are off. Any other pair is a
    // position: a window on a screen left of or above the primary one has
    // negative coordinates and still wants its thumbnail.
    bool thumbnailRequested() const { return !(thumbnailX == -1 && thumbnailY == -1); }

    // Reads the arguments that follow the program name. Problems (unknown switches,
    // missing or malformed values) are described in *warnings; the run goes on
    // with the defaults for whatever was not understood.
    static RebuildOptions parse(const QStringList& arguments, QStringList* warnings);
};
