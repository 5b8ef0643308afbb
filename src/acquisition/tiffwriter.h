#pragma once

#include <QImage>
#include <QString>

// Writes the sensors' grey images (8 or 16 bits a pixel) as baseline,
// uncompressed TIFF: one header, then the pixels in a single strip straight
// from the image's memory. Storing the raw image is on the path between two
// exposures, and this costs little more than copying the bytes to the file;
// going through the generic image writer costs up to twice that.
class TiffWriter
{
public:
    // Grayscale8 and Grayscale16 are written here; other formats go to Qt's
    // TIFF plugin, uncompressed.
    // The file is replaced whole (see SafeFile); syncFolder false leaves the
    // folder's sync to the caller's last file. pixelSize is the sensor's pixel
    // pitch in micrometres: written as the resolution (pixels per centimetre)
    // when known (see ImageScale), no resolution at all otherwise.
    static bool write(const QImage& image, const QString& path, QString* error = nullptr, bool syncFolder = true,
                      double pixelSize = 0);

    static bool handlesDirectly(QImage::Format format);
    // Header and directory for an image written directly (the pixels follow).
    // Its size does not depend on the resolution.
    static QByteArray header(const QImage& image, double pixelSize = 0);
};
