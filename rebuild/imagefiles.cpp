/*
 * Reads sensor images from TIFF or PNG into 16-bit grey, and writes 16- or 8-bit grey images as
 * TIFF, PNG, BMP or JPEG onto a QIODevice. read picks the decoder from the first eight bytes. Each
 * decoder checks the size against the caller's limits before sizing buffers, takes a fast path for
 * plain grey data and otherwise lets the library reduce the data to grey. 8-bit values are scaled
 * by 257, so 255 becomes 65535. Library errors become text: libtiff's through process-wide
 * handlers and a per-thread message, libpng's and libjpeg's through a longjmp back into the
 * function that started them.
 */
#include "imagefiles.h"

#include <QFile>
#include <QIODevice>
#include <QSysInfo>

#include <tiffio.h>
#include <png.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ImageFiles {

namespace {

// Decides whether 16-bit samples must be byte-swapped for PNG, which stores them big-endian; known
// at compile time.
constexpr bool kLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

// ---- libtiff's messages: kept for the error text instead of going to stderr,
// where every line the tool prints has its own form.

thread_local std::string tiffMessage;

// Formats a libtiff error into this thread's message, prefixed with the module name when libtiff
// gives one; vsnprintf cuts text longer than the 512-byte buffer.
void tiffHandler(const char* module, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    tiffMessage = module && *module ? std::string(module) + ": " + text : std::string(text);
}

// Warnings are dropped so that nothing reaches stderr.
void tiffQuietWarning(const char*, const char*, va_list) {}

// Installs both handlers in its constructor; held as a function-local static, it runs once, on the
// first TIFF call.
struct TiffHandlers {
    TiffHandlers()
    {
        TIFFSetErrorHandler(tiffHandler);
        TIFFSetWarningHandler(tiffQuietWarning);
    }
};

// Called at the start of every TIFF read and write. Besides the one-time install, it clears this
// thread's message, so that an error reported afterwards belongs to the current file and not to an
// earlier one.
void installTiffHandlers()
{
    static TiffHandlers handlers;
    tiffMessage.clear();
}

// Prefers libtiff's own message; the fallback is used only when libtiff reported nothing.
QString tiffError(const char* fallback)
{
    return tiffMessage.empty() ? QString::fromLatin1(fallback) : QString::fromLocal8Bit(tiffMessage.c_str());
}

QString sizeError(quint32 w, quint32 h)
{
    return QStringLiteral("%1×%2 pixels is beyond any sensor").arg(w).arg(h);
}

// Both sides must be nonzero and at most maxSide, and their product at most maxPixels. The product
// is taken in 64 bits, so 65535×65535 cannot overflow.
bool sizeAllowed(quint32 w, quint32 h, int maxSide, qint64 maxPixels)
{
    return w > 0 && h > 0 && w <= quint32(maxSide) && h <= quint32(maxSide) && qint64(w) * qint64(h) <= maxPixels;
}

// Luminance of a colour as the module's image library weighs it, in 16 bits.
inline quint16 luminance16(unsigned r, unsigned g, unsigned b)
{
    // The weights 11, 16 and 5 add up to 32, so white (255, 255, 255) gives 255 and then 255 × 257
    // = 65535. The division truncates before the scaling, so only multiples of 257 come out.
    return quint16(((r * 11 + g * 16 + b * 5) / 32) * 257);
}

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

// Decodes a TIFF into image. Every failure after the resize leaves image null, so a caller never
// sees a half-decoded buffer.
bool readTiff(const QByteArray& path, GrayImage& image, int maxSide, qint64 maxPixels, QString* error)
{
    installTiffHandlers();
    // "m": no memory mapping, so that an uncompressed strip is read by the
    // system straight into the image's buffer.
    std::unique_ptr<TIFF, TiffCloser> tif(TIFFOpen(path.constData(), "rm"));
    if (!tif) {
        *error = tiffError("not a TIFF image");
        return false;
    }
    quint32 w = 0, h = 0;
    // Defaults for tags a file may omit: TIFFGetField leaves the variable unchanged when the tag
    // is absent.
    quint16 bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISBLACK, format = SAMPLEFORMAT_UINT;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLEFORMAT, &format);
    // Without a photometric tag, three or more samples are taken as RGB and anything else as grey.
    if (!TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    if (w == 0 || h == 0) {
        *error = QStringLiteral("its size cannot be read");
        return false;
    }
    if (!sizeAllowed(w, h, maxSide, maxPixels)) {
        *error = sizeError(w, h);
        return false;
    }

    // The fast path needs one unsigned 8- or 16-bit sample a pixel, stored in strips, as grey with
    // either black or white as zero. Anything else goes through the RGBA reader below.
    const bool plainGray = samples == 1 && (bits == 16 || bits == 8) && format == SAMPLEFORMAT_UINT
        && !TIFFIsTiled(tif.get()) && (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE);
    image.resize(int(w), int(h));
    if (plainGray) {
        quint32 rowsPerStrip = h;
        TIFFGetFieldDefaulted(tif.get(), TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // A missing tag or a value larger than the image means a single strip of all rows; zero is
        // raised to one so that the loop below advances.
        rowsPerStrip = std::clamp<quint32>(rowsPerStrip, 1, h);
        const quint32 strips = TIFFNumberOfStrips(tif.get());
        // Every strip must exist before it is read: a 100-row image with 32 rows a strip needs
        // (100 + 31) / 32 = 4 strips.
        if (strips < (h + rowsPerStrip - 1) / rowsPerStrip) {
            *error = QStringLiteral("its strips do not cover the image");
            image = GrayImage();
            return false;
        }
        std::vector<quint8> narrow;
        for (quint32 first = 0, strip = 0; first < h; first += rowsPerStrip, ++strip) {
            // The last strip may be short: with 100 rows and 32 a strip, the fourth one holds 4
            // rows.
            const quint32 rows = std::min(rowsPerStrip, h - first);
            if (bits == 16) {
                // Decoded in place, byte order and all, by libtiff.
                const tmsize_t bytes = tmsize_t(rows) * w * 2;
                // The image's rows are packed, so a strip's rows land from row first onwards. A
                // short read is an error, because the rest of the rows would keep uninitialised
                // memory.
                if (TIFFReadEncodedStrip(tif.get(), strip, image.row(int(first)), bytes) != bytes) {
                    *error = tiffError("the image data cannot be read");
                    image = GrayImage();
                    return false;
                }
            } else {
                // 8-bit strips go through a scratch buffer and are widened by 257, which maps
                // 0..255 onto the full 0..65535.
                const tmsize_t bytes = tmsize_t(rows) * w;
                narrow.resize(size_t(bytes));
                if (TIFFReadEncodedStrip(tif.get(), strip, narrow.data(), bytes) != bytes) {
                    *error = tiffError("the image data cannot be read");
                    image = GrayImage();
                    return false;
                }
                quint16* out = image.row(int(first));
                for (tmsize_t i = 0; i < bytes; ++i)
                    out[i] = quint16(narrow[size_t(i)] * 257);
            }
        }
        // MINISWHITE stores white as zero; inverting it makes a brighter pixel a larger value, as
        // with MINISBLACK.
        if (photometric == PHOTOMETRIC_MINISWHITE) {
            quint16* p = image.data();
            for (size_t i = 0; i < image.pixelCount(); ++i)
                p[i] = quint16(65535 - p[i]);
        }
        return true;
    }

    // Anything else (colour, palette, tiles, other depths): through libtiff's
    // RGBA reader, then to grey.
    std::vector<quint32> raster(size_t(w) * h);
    // The RGBA reader handles every layout libtiff supports and returns rows top first. Its raster
    // takes 4 bytes a pixel, on top of the image itself.
    if (!TIFFReadRGBAImageOriented(tif.get(), w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
        *error = tiffError("the image data cannot be read");
        image = GrayImage();
        return false;
    }
    quint16* out = image.data();
    for (size_t i = 0; i < raster.size(); ++i) {
        const quint32 c = raster[i];
        out[i] = luminance16(TIFFGetR(c), TIFFGetG(c), TIFFGetB(c));
    }
    return true;
}

// ---- libpng

struct PngState {
    // Holds libpng's error text; pngError reaches it through the error pointer given when the
    // struct is created.
    std::string message;
};

// libpng's error callback must not return: the longjmp goes back to the setjmp in readPng or
// writePngData, which turns the saved text into the error.
void pngError(png_structp png, png_const_charp text)
{
    if (auto* state = static_cast<PngState*>(png_get_error_ptr(png)))
        state->message = text;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Decodes a PNG into 16-bit grey; palette, low-depth grey and colour are converted inside libpng,
// and alpha is dropped.
bool readPng(const QByteArray& path, GrayImage& image, int maxSide, qint64 maxPixels, QString* error)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.constData(), "rb"));
    if (!file) {
        *error = QStringLiteral("cannot be opened");
        return false;
    }
    PngState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *error = QStringLiteral("out of memory");
        return false;
    }
    // Declared before setjmp because the error branch reads tooLarge, w and h to report the size
    // instead of libpng's message.
    std::vector<png_bytep> rows;
    GrayImage8 narrow;
    bool tooLarge = false;
    png_uint_32 w = 0, h = 0;
    // setjmp returns nonzero when pngError jumps back: the read structures are freed and image is
    // left null.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = tooLarge ? sizeError(w, h) : QString::fromLocal8Bit(state.message.c_str());
        image = GrayImage();
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    // Checked before any buffer is sized; png_error jumps to the branch above, which reports the
    // size.
    if (!sizeAllowed(w, h, maxSide, maxPixels)) {
        tooLarge = true;
        png_error(png, "too large");
    }
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    png_set_strip_alpha(png);
    // In libpng's fixed point, out of 100000, for red and green; blue gets the remaining 15625.
    if (colour & PNG_COLOR_MASK_COLOR)
        png_set_rgb_to_gray_fixed(png, 1, 34375, 50000); // 11/32 red, 16/32 green, 5/32 blue
    // PNG stores 16-bit samples big-endian; on a little-endian machine libpng swaps them, so that
    // they go straight into the image's rows.
    if (depth == 16 && kLittleEndian)
        png_set_swap(png);
    // Lets png_read_image undo Adam7 interlacing, so that only whole rows are delivered.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The depth after the transforms decides where the rows go: 16-bit rows straight into image,
    // 8-bit rows into narrow for widening afterwards.
    const int outDepth = png_get_bit_depth(png, info);
    image.resize(int(w), int(h));
    rows.resize(h);
    if (outDepth == 16) {
        for (png_uint_32 y = 0; y < h; ++y)
            rows[y] = reinterpret_cast<png_bytep>(image.row(int(y)));
    } else {
        narrow.resize(int(w), int(h));
        for (png_uint_32 y = 0; y < h; ++y)
            rows[y] = narrow.row(int(y));
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // 8-bit results are widened by 257, as for TIFF.
    if (outDepth != 16) {
        const quint8* in = narrow.data();
        quint16* out = image.data();
        for (size_t i = 0; i < image.pixelCount(); ++i)
            out[i] = quint16(in[i] * 257);
    }
    return true;
}

// ---- writing onto a device

QString deviceError(QIODevice& device, const QString& fallback)
{
    // Qt's device error text is used when it says something; an empty text or Qt's default
    // "Unknown error" gives way to the caller's fallback.
    const QString text = device.errorString();
    return text.isEmpty() || text == QLatin1String("Unknown error") ? fallback : text;
}

// These callbacks let libtiff write through a QIODevice, whose pointer travels as the client
// handle.
tmsize_t tiffRead(thandle_t handle, void* data, tmsize_t size)
{
    return tmsize_t(static_cast<QIODevice*>(handle)->read(static_cast<char*>(data), qint64(size)));
}

tmsize_t tiffWrite(thandle_t handle, void* data, tmsize_t size)
{
    return tmsize_t(static_cast<QIODevice*>(handle)->write(static_cast<const char*>(data), qint64(size)));
}

// Turns SEEK_CUR and SEEK_END into an absolute position, since QIODevice::seek takes one; a failed
// seek reports -1 to libtiff.
toff_t tiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* device = static_cast<QIODevice*>(handle);
    qint64 target = qint64(offset);
    if (whence == SEEK_CUR)
        target += device->pos();
    else if (whence == SEEK_END)
        target += device->size();
    return device->seek(target) ? toff_t(target) : toff_t(-1);
}

// Does nothing and reports success, so the device stays open for its owner after TIFFClose.
int tiffClose(thandle_t)
{
    return 0;
}

toff_t tiffSize(thandle_t handle)
{
    return toff_t(static_cast<QIODevice*>(handle)->size());
}

// No mapping: returning 0 makes libtiff use the read and seek callbacks instead.
int tiffMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void tiffUnmap(thandle_t, void*, toff_t) {}

// Uncompressed, one strip, the machine's byte order: the rows go out in one write.
bool writeTiffData(QIODevice& device, const void* pixels, int w, int h, int bits, double pixelSize, QString* error)
{
    installTiffHandlers();
    // libtiff uses the name only in its messages; the device pointer is the handle passed to every
    // callback.
    std::unique_ptr<TIFF, TiffCloser> tif(
        TIFFClientOpen("image", "w", &device, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, tiffMap, tiffUnmap));
    if (!tif) {
        *error = deviceError(device, tiffError("cannot start the TIFF file"));
        return false;
    }
    TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, quint32(w));
    TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, quint32(h));
    TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, quint32(h));
    // The resolution tags are written only when the pixel size is known; otherwise the file has
    // none.
    if (knownPixelSize(pixelSize)) {
        const double perCentimetre = ImageScale::pixelsPerCentimetre(pixelSize);
        TIFFSetField(tif.get(), TIFFTAG_XRESOLUTION, perCentimetre);
        TIFFSetField(tif.get(), TIFFTAG_YRESOLUTION, perCentimetre);
        TIFFSetField(tif.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
    }
    // bits is 8 or 16, so a 1000×800 16-bit image makes 1000 × 800 × 2 = 1 600 000 bytes: the
    // single strip that ROWSPERSTRIP = h declares.
    const tmsize_t bytes = tmsize_t(w) * h * (bits / 8);
    // Written as it lies: libtiff changes the buffer only to swap bytes, which a
    // file in the machine's own order never needs.
    if (TIFFWriteEncodedStrip(tif.get(), 0, const_cast<void*>(pixels), bytes) != bytes
        || !TIFFWriteDirectory(tif.get())) {
        *error = deviceError(device, tiffError("the TIFF file cannot be written"));
        return false;
    }
    return true;
}

// Writes an 8- or 16-bit grey PNG row by row, straight from the image's rows, with a pHYs chunk
// when the pixel size is known.
template <typename Image>
bool writePngData(QIODevice& device, const Image& image, int bits, double pixelSize, QString* error)
{
    PngState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *error = QStringLiteral("out of memory");
        return false;
    }
    // pngError jumps here on any failure, a short write in the callback below included; the
    // device's error text is preferred to libpng's.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = deviceError(device, QString::fromLocal8Bit(state.message.c_str()));
        return false;
    }
    // The write callback raises png_error when the device takes fewer bytes than it was given; the
    // flush callback does nothing.
    png_set_write_fn(
        png, &device,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* out = static_cast<QIODevice*>(png_get_io_ptr(p));
            if (out->write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
                png_error(p, "write failed");
        },
        [](png_structp) {});
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), bits, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (knownPixelSize(pixelSize)) {
        const png_uint_32 perMetre = png_uint_32(ImageScale::pixelsPerMetre(pixelSize));
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    // Set after png_write_info, so that it applies to the row data only.
    if (bits == 16 && kLittleEndian)
        png_set_swap(png); // on libpng's copy of each row, not on the image
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Stores value least significant byte first at out[at], as BMP headers need; out must already be
// large enough.
template <typename T>
void putLittle(std::vector<quint8>& out, size_t at, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out[at + i] = quint8(quint64(value) >> (8 * i));
}

// The libjpeg error manager comes first, so that the err pointer libjpeg passes to error_exit can
// be cast back to the whole struct, giving the jump buffer and room for the message.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

} // namespace

// Opens the file only to read its first eight bytes and closes it before the decoder reopens it by
// name. Any file shorter than eight bytes is rejected.
bool read(const QString& path, GrayImage& image, int maxSide, qint64 maxPixels, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    char magic[8] = {};
    {
        std::unique_ptr<FILE, FileCloser> file(std::fopen(name.constData(), "rb"));
        if (!file) {
            *error = QStringLiteral("cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (std::fread(magic, 1, sizeof magic, file.get()) != sizeof magic) {
            *error = QStringLiteral("not an image (too short)");
            return false;
        }
    }
    // The classic and BigTIFF signatures, each in both byte orders.
    if (std::memcmp(magic, "II*\0", 4) == 0 || std::memcmp(magic, "MM\0*", 4) == 0
        || std::memcmp(magic, "II+\0", 4) == 0 || std::memcmp(magic, "MM\0+", 4) == 0)
        return readTiff(name, image, maxSide, maxPixels, error);
    // The eight-byte PNG signature.
    if (std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8) == 0)
        return readPng(name, image, maxSide, maxPixels, error);
    *error = QStringLiteral("neither a TIFF nor a PNG image");
    return false;
}

bool writeTiff(QIODevice& device, const GrayImage& image, double pixelSize, QString* error)
{
    return writeTiffData(device, image.data(), image.width(), image.height(), 16, pixelSize, error);
}

bool writeTiff(QIODevice& device, const GrayImage8& image, double pixelSize, QString* error)
{
    return writeTiffData(device, image.data(), image.width(), image.height(), 8, pixelSize, error);
}

bool writePng(QIODevice& device, const GrayImage& image, double pixelSize, QString* error)
{
    return writePngData(device, image, 16, pixelSize, error);
}

bool writePng(QIODevice& device, const GrayImage8& image, double pixelSize, QString* error)
{
    return writePngData(device, image, 8, pixelSize, error);
}

// Windows bitmap, 8 bits with a grey palette, rows bottom-up and padded to
// four bytes: the form every viewer reads.
bool writeBmp(QIODevice& device, const GrayImage8& image, double pixelSize, QString* error)
{
    // Rows are padded to a multiple of four bytes: a width of 10 gives a stride of 12.
    const int w = image.width(), h = image.height();
    const quint32 stride = (quint32(w) + 3u) & ~3u;
    // A 14-byte file header and a 40-byte info header, then 256 palette entries of four bytes:
    // 1078 bytes before the pixels.
    constexpr quint32 kHeaders = 14 + 40 + 256 * 4;
    const quint32 imageBytes = stride * quint32(h);
    const qint32 perMetre = knownPixelSize(pixelSize) ? qint32(ImageScale::pixelsPerMetre(pixelSize)) : 0;
    std::vector<quint8> head(kHeaders, 0);
    head[0] = 'B';
    head[1] = 'M';
    putLittle<quint32>(head, 2, kHeaders + imageBytes);
    putLittle<quint32>(head, 10, kHeaders);
    putLittle<quint32>(head, 14, 40);
    putLittle<qint32>(head, 18, w);
    // A positive height declares that the rows are stored bottom-up.
    putLittle<qint32>(head, 22, h);
    putLittle<quint16>(head, 26, 1);  // planes
    putLittle<quint16>(head, 28, 8);  // bits a pixel
    putLittle<quint32>(head, 30, 0);  // no compression
    putLittle<quint32>(head, 34, imageBytes);
    putLittle<qint32>(head, 38, perMetre);
    putLittle<qint32>(head, 42, perMetre);
    putLittle<quint32>(head, 46, 256); // colours used
    putLittle<quint32>(head, 50, 256); // colours important
    // Palette entry i holds grey level i in blue, green and red, with the fourth byte left at
    // zero, so each pixel byte shows as its own grey level.
    for (int i = 0; i < 256; ++i) {
        head[54 + 4 * i] = head[55 + 4 * i] = head[56 + 4 * i] = quint8(i);
    }
    if (device.write(reinterpret_cast<const char*>(head.data()), qint64(head.size())) != qint64(head.size())) {
        *error = deviceError(device, QStringLiteral("write failed"));
        return false;
    }
    // Bottom-up rows gathered into blocks, so that a few large writes carry them.
    constexpr size_t kBlock = 1 << 20;
    // About 1 MiB of rows a block, and at least one row: with a stride of 1000 bytes, 1048 rows
    // make a block of 1 048 000 bytes.
    const size_t rowsPerBlock = std::max<size_t>(1, kBlock / stride);
    std::vector<quint8> block(rowsPerBlock * stride, 0);
    // y counts down from the last row, so the first row stored is the image's bottom one. The
    // inner loop moves y on, a final block may hold fewer rows, and only the bytes used are
    // written.
    for (int y = h - 1; y >= 0;) {
        size_t used = 0;
        for (size_t r = 0; r < rowsPerBlock && y >= 0; ++r, --y, used += stride)
            std::memcpy(block.data() + used, image.row(y), size_t(w)); // padding stays 0
        if (device.write(reinterpret_cast<const char*>(block.data()), qint64(used)) != qint64(used)) {
            *error = deviceError(device, QStringLiteral("write failed"));
            return false;
        }
    }
    return true;
}

// Compresses an 8-bit grey image to JPEG in memory, then writes it to the device in one call, so a
// libjpeg error never puts part of a file on the device.
bool writeJpeg(QIODevice& device, const GrayImage8& image, int quality, double pixelSize, QString* error)
{
    jpeg_compress_struct cinfo;
    JpegError failure;
    cinfo.err = jpeg_std_error(&failure.manager);
    // libjpeg's default error exit ends the process; this one formats the message into failure and
    // jumps back to the setjmp below.
    failure.manager.error_exit = [](j_common_ptr c) {
        auto* f = reinterpret_cast<JpegError*>(c->err);
        (*c->err->format_message)(c, f->message);
        std::longjmp(f->jump, 1);
    };
    // Warnings and trace messages are dropped.
    failure.manager.output_message = [](j_common_ptr) {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // On an error, both the compressor and any output buffer that jpeg_mem_dest has allocated so
    // far are freed.
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        *error = QString::fromLocal8Bit(failure.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so they are set after it; the quality and
    // density settings then override them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    const long perCentimetre = knownPixelSize(pixelSize) ? std::lround(ImageScale::pixelsPerCentimetre(pixelSize)) : 0;
    // JFIF density is a 16-bit field: zero, or more than 65535 dots per centimetre, falls back to
    // a 1:1 aspect ratio.
    if (perCentimetre > 0 && perCentimetre <= 65535) {
        cinfo.density_unit = 2; // dots per centimetre
        cinfo.X_density = cinfo.Y_density = UINT16(perCentimetre);
    } else {
        cinfo.density_unit = 0; // the aspect ratio only: square pixels
        cinfo.X_density = cinfo.Y_density = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // One row a call, with next_scanline moving on after each. The cast drops const only for
    // libjpeg's signature.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.row(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Only when compression has finished is the whole buffer written, in a single call.
    const bool ok = device.write(reinterpret_cast<const char*>(buffer), qint64(size)) == qint64(size);
    std::free(buffer);
    if (!ok)
        *error = deviceError(device, QStringLiteral("write failed"));
    return ok;
}

} // namespace ImageFiles
