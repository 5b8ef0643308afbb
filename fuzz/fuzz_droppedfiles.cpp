// A sidecar dropped on the window: the input is the sidecar (INI UTF-16, XML or
// JSON) in a folder that also holds small valid raw images, so that a sidecar
// naming one of them ("raw.png", "raw.tif") reaches the image and the rebuilt text,
// and one naming one as its dark image (FileBLACK) takes it along. A header that
// claims a huge image ("huge.png") is refused before anything is decoded.
#include <QImage>
#include <QImageWriter>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#include "acquisition/droppedfiles.h"
#include "core/qveltrahelper.h"
#include "fuzzsupport.h"

namespace {

QUrl g_sidecar;

void writeRawImage(const char* fileName, const char* format)
{
    if (!QImageWriter::supportedImageFormats().contains(format))
        return; // the TIFF plugin is optional; the PNG image still gets through
    QImage image(128, 120, QImage::Format_Grayscale16);
    for (int y = 0; y < image.height(); ++y) {
        quint16* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = quint16(x * 509 + y * 7);
    }
    const QString path = FuzzSupport::scratchPath(QLatin1String(fileName));
    if (!image.save(path, format)) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    writeRawImage("raw.png", "png");
    writeRawImage("raw.tif", "tiff");
    // 9000 x 9000 pixels in a few kilobytes: decoding it as a raw image would
    // take 160 MB.
    QImage huge(9000, 9000, QImage::Format_Mono);
    huge.fill(0);
    if (!huge.save(FuzzSupport::scratchPath(QStringLiteral("huge.png")), "png")) {
        std::fprintf(stderr, "fuzz: cannot write huge.png\n");
        std::abort();
    }
    g_sidecar = QUrl::fromLocalFile(FuzzSupport::scratchPath(QStringLiteral("dropped.NFO")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::writeFile(g_sidecar.toLocalFile(), FuzzSupport::bytes(data, size));
    const DroppedFiles::Result result = DroppedFiles::check(g_sidecar);
    if (result.accepted && (result.image.isNull() || result.image.width() > DroppedFiles::maxImageSide
                            || result.image.height() > DroppedFiles::maxImageSide
                            || result.black.width() > DroppedFiles::maxImageSide
                            || result.black.height() > DroppedFiles::maxImageSide)) {
        std::fprintf(stderr, "accepted an image no sensor makes\n");
        std::abort();
    }
    if (result.accepted) {
        // The rebuilt text goes through the acquisition output again; it must read as
        // INI without the patient and practitioner of the time or the old file names.
        const QVeltraSectionMap info = QVeltraHelper::readIni(result.info);
        const QVeltraKeyMap acquisition = info.value(QStringLiteral("ACQUISITION"));
        if (info.contains(QStringLiteral("PATIENT")) || info.contains(QStringLiteral("DOCTOR"))
            || acquisition.contains(QStringLiteral("FileBIN")) || acquisition.contains(QStringLiteral("File8"))
            || acquisition.contains(QStringLiteral("File16")) || acquisition.contains(QStringLiteral("FileRAW"))
            || acquisition.contains(QStringLiteral("FileBLACK")) || acquisition.contains(QStringLiteral("FileBINOut"))
            || acquisition.contains(QStringLiteral("RawWidth")) || acquisition.contains(QStringLiteral("RawHeight"))) {
            std::fprintf(stderr, "rebuilt acquisition text keeps removed data:\n%s\n", qPrintable(result.info));
            std::abort();
        }
    }
    return 0;
}
