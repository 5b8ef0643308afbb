// A sidecar dropped on the window: the input is the sidecar (INI UTF-16, XML or
// JSON) in a folder that also holds small valid raw images, so that a sidecar
// naming one of them ("raw.png", "raw.tif") reaches the image and the rebuilt text.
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
    g_sidecar = QUrl::fromLocalFile(FuzzSupport::scratchPath(QStringLiteral("dropped.NFO")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::writeFile(g_sidecar.toLocalFile(), FuzzSupport::bytes(data, size));
    const DroppedFiles::Result result = DroppedFiles::check(g_sidecar);
    if (result.accepted) {
        // The rebuilt text goes through the acquisition output again; it must read as
        // INI without the patient and practitioner of the time or the old file names.
        const QVeltraSectionMap info = QVeltraHelper::readIni(result.info);
        const QVeltraKeyMap acquisition = info.value(QStringLiteral("ACQUISITION"));
        if (info.contains(QStringLiteral("PATIENT")) || info.contains(QStringLiteral("DOCTOR"))
            || acquisition.contains(QStringLiteral("FileBIN")) || acquisition.contains(QStringLiteral("File8"))
            || acquisition.contains(QStringLiteral("File16")) || acquisition.contains(QStringLiteral("FileRAW"))) {
            std::fprintf(stderr, "rebuilt acquisition text keeps removed data:\n%s\n", qPrintable(result.info));
            std::abort();
        }
    }
    return 0;
}
