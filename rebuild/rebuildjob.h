#pragma once

#include "core/qveltrahelper.h"
#include "core/rebuildarguments.h"
#include "core/sidecarkeys.h"
#include "grayimage.h"
#include "rebuildoptions.h"

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// One run of the rebuild tool: reads the NFT sidecar and the raw image it names,
// applies the corrections and filters asked for, writes the output images beside
// the sidecar and, last, the NFO. Nothing here needs a display.
class RebuildJob
{
public:
    enum ExitCode {
        Success = 0,
        BadArguments = 1,     // no sidecar named, or its NFO would overwrite an input
        SidecarUnreadable = 2,
        ImageUnreadable = 3,
        OutputFailed = 4,     // an output image could not be written; the NFO lists the others
        NfoFailed = 5,
    };

    // An NFT holds a few kilobytes; anything larger is not one. The module cuts
    // what it writes to the same limit.
    static constexpr qint64 maxSidecarSize = SidecarLimits::maxBytes;
    // Intraoral sensors have a few megapixels; these bounds leave room for any of
    // them while refusing a header that asks for gigabytes.
    static constexpr int maxImageSide = 16384;
    static constexpr qint64 maxImagePixels = 64LL * 1024 * 1024;
    // The exposure at which /NRGY leaves the level as it is: the module's default
    // reference for its exposure display.
    static constexpr double referenceEnergy = Sidecar::ReferenceEnergy;

    typedef std::function<void(const QString& line)> Reporter;

    RebuildJob(const RebuildOptions& options, Reporter report);

    ExitCode run();

    // The processed image in 8 bits, for the thumbnail; null before a successful run.
    const GrayImage8& displayImage() const { return m_display; }
    GrayImage8 takeDisplayImage() { return std::move(m_display); }
    // The sensor's pixel pitch from the sidecar (SENSOR/PixelSize, µm), 0 when unknown.
    double pixelSize() const { return m_pixelSize; }
    QString nfoPath() const { return m_nfoPath; }

private:
    struct Output {
        QString key;   // ACQUISITION key of the NFO, empty for none
        QString path;
    };

    bool readSidecar();
    QString locate(const QString& storedPath) const;
    GrayImage loadImage(const QString& path, QString* error) const;
    void process();
    bool isProtected(const QString& path) const;
    typedef std::function<bool(QIODevice& device, QString* error)> Encoder;
    bool writeImage(const QString& fileName, const QString& key, const Encoder& encode);
    bool writeRawBytes(const GrayImage& image, const QString& path);
    bool writeOutputs();
    bool writeNfo();

    void warn(const QString& text) const;
    void fail(const QString& text) const;

    RebuildOptions m_options;
    Reporter m_report;

    QString m_folder;
    QString m_baseName;
    QString m_nftPath;
    QString m_rawPath;
    QString m_darkPath;
    QString m_nfoPath;
    QStringList m_protected;
    QVeltraSectionMap m_sections;

    GrayImage m_raw;
    GrayImage m_dark;
    GrayImage m_flat;
    GrayImage m_corrected;
    GrayImage m_processed;
    GrayImage8 m_display;
    double m_pixelSize = 0;
    QList<Output> m_written;
};
