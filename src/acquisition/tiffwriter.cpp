#include "tiffwriter.h"

#include "core/imagescale.h"
#include "platform/safefile.h"

#include <QFile>
#include <QImageWriter>
#include <QSysInfo>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// TIFF field types.
constexpr quint16 kShort = 3;
constexpr quint16 kLong = 4;
constexpr quint16 kRational = 5;

// Nine entries without a resolution; the space of the other three and of the
// two rationals is then left as padding, so the pixels always start at one place.
constexpr int kEntries = 12;
constexpr int kDirectoryOffset = 8;
constexpr int kDirectorySize = 2 + kEntries * 12 + 4;
constexpr int kResolutionOffset = kDirectoryOffset + kDirectorySize; // two rationals
constexpr int kPixelOffset = kResolutionOffset + 16;

// The file is written in the machine's own byte order, which the header
// declares, so the pixels can go out as they lie in memory.
class Buffer
{
public:
    explicit Buffer(int size)
        : m_bytes(size, '\0')
    {
    }
    template <typename T>
    void put(int offset, T value)
    {
        std::memcpy(m_bytes.data() + offset, &value, sizeof(T));
    }
    // One directory entry; a SHORT value sits in the first two bytes of the field.
    void entry(int index, quint16 tag, quint16 type, quint32 value, quint32 count = 1)
    {
        const int at = kDirectoryOffset + 2 + index * 12;
        put<quint16>(at, tag);
        put<quint16>(at + 2, type);
        put<quint32>(at + 4, count);
        if (type == kShort)
            put<quint16>(at + 8, quint16(value));
        else
            put<quint32>(at + 8, value);
    }
    QByteArray bytes() const { return m_bytes; }

    // A positive value as a fraction: whole numbers exactly, others to a
    // thousandth.
    void rational(int offset, double value)
    {
        quint32 denominator = 1;
        if (std::abs(value - std::round(value)) > 1e-9)
            denominator = 1000;
        quint32 numerator = quint32(std::llround(value * denominator));
        while (denominator > 1 && numerator % 10 == 0) {
            numerator /= 10;
            denominator /= 10;
        }
        put<quint32>(offset, numerator);
        put<quint32>(offset + 4, denominator);
    }

private:
    QByteArray m_bytes;
};

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

bool TiffWriter::handlesDirectly(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16;
}

QByteArray TiffWriter::header(const QImage& image, double pixelSize)
{
    const quint32 bits = image.format() == QImage::Format_Grayscale16 ? 16 : 8;
    const quint32 stripBytes = quint32(image.width()) * quint32(image.height()) * (bits / 8);
    const bool scaled = ImageScale::known(pixelSize);
    const int entries = scaled ? kEntries : kEntries - 3;

    Buffer b(kPixelOffset);
    const bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    b.put<char>(0, little ? 'I' : 'M');
    b.put<char>(1, little ? 'I' : 'M');
    b.put<quint16>(2, 42);
    b.put<quint32>(4, kDirectoryOffset);

    b.put<quint16>(kDirectoryOffset, quint16(entries));
    int i = 0;
    b.entry(i++, 256, kLong, quint32(image.width()));   // ImageWidth
    b.entry(i++, 257, kLong, quint32(image.height()));  // ImageLength
    b.entry(i++, 258, kShort, bits);                    // BitsPerSample
    b.entry(i++, 259, kShort, 1);                       // Compression: none
    b.entry(i++, 262, kShort, 1);                       // Photometric: black is zero
    b.entry(i++, 273, kLong, kPixelOffset);             // StripOffsets
    b.entry(i++, 277, kShort, 1);                       // SamplesPerPixel
    b.entry(i++, 278, kLong, quint32(image.height()));  // RowsPerStrip: one strip
    b.entry(i++, 279, kLong, stripBytes);               // StripByteCounts
    if (scaled) {
        b.entry(i++, 282, kRational, kResolutionOffset);     // XResolution
        b.entry(i++, 283, kRational, kResolutionOffset + 8); // YResolution
        b.entry(i++, 296, kShort, 3);                        // ResolutionUnit: centimetre
        // The sensor's pitch as pixels per centimetre.
        const double perCentimetre = ImageScale::pixelsPerCentimetre(pixelSize);
        b.rational(kResolutionOffset, perCentimetre);
        b.rational(kResolutionOffset + 8, perCentimetre);
    }
    Q_ASSERT(i == entries);
    b.put<quint32>(kDirectoryOffset + 2 + entries * 12, 0); // no further directory
    return b.bytes();
}

bool TiffWriter::write(const QImage& image, const QString& path, QString* error, bool syncFolder, double pixelSize)
{
    if (image.isNull()) {
        setError(error, QStringLiteral("no image"));
        return false;
    }
    // A fresh file under a temporary name, renamed over the final name once every
    // byte is on the disk: never through a link planted under the name, never
    // half an image under it.
    SafeFile file(path);
    file.setFolderSync(syncFolder);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    const qint64 rowBytes = qint64(image.width()) * (image.depth() / 8);
    const bool direct = handlesDirectly(image.format())
        && rowBytes * image.height() + kPixelOffset <= std::numeric_limits<quint32>::max();
    if (!direct) {
        QImageWriter writer(&file, "tiff");
        writer.setCompression(0);
        // Qt's writer always writes a resolution: the sensor's when known.
        QImage scaledImage = image;
        if (ImageScale::known(pixelSize)) {
            scaledImage.setDotsPerMeterX(int(ImageScale::pixelsPerMetre(pixelSize)));
            scaledImage.setDotsPerMeterY(int(ImageScale::pixelsPerMetre(pixelSize)));
        }
        if (!writer.write(scaledImage)) {
            setError(error, file.errorString().isEmpty() || file.errorString() == QLatin1String("Unknown error")
                                ? writer.errorString()
                                : file.errorString());
            file.discard();
            return false;
        }
    } else {
        bool ok = file.write(header(image, pixelSize)) == kPixelOffset;
        if (ok && image.bytesPerLine() == rowBytes) {
            const qint64 size = rowBytes * image.height();
            ok = file.write(reinterpret_cast<const char*>(image.constBits()), size) == size;
        } else {
            // Rows padded to 32 bits (odd widths of 8-bit images): write them one by one.
            for (int y = 0; ok && y < image.height(); ++y)
                ok = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
        }
        if (!ok) {
            setError(error, file.errorString());
            file.discard();
            return false;
        }
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}
