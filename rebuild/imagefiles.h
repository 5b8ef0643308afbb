#pragma once

#include "core/imagescale.h"
#include "grayimage.h"

#include <QString>

class QIODevice;

// Reading and writing the tool's image files with the format libraries
// themselves (libtiff, libpng, libjpeg; BMP by hand): pixels go from the file
// straight into a GrayImage and from its rows straight into the file.
namespace ImageFiles {

using ImageScale::pixelSizeFromText;
inline bool knownPixelSize(double micrometres)
{
    return ImageScale::known(micrometres);
}

// A 16-bit TIFF or PNG (any other depth or colour type is converted: 8-bit grey
// v becomes v × 257, colours their luminance). Images larger than maxSide a side
// or maxPixels in all are refused before anything is allocated.
bool read(const QString& path, GrayImage& image, int maxSide, qint64 maxPixels, QString* error);

// Writers onto an open device; the resolution is written when the pixel size
// is known (TIFF: pixels per centimetre; BMP and PNG: per metre; JPEG: dots per
// centimetre in the JFIF header), and left out otherwise.
bool writeTiff(QIODevice& device, const GrayImage& image, double pixelSize, QString* error);
bool writeTiff(QIODevice& device, const GrayImage8& image, double pixelSize, QString* error);
bool writePng(QIODevice& device, const GrayImage& image, double pixelSize, QString* error);
bool writePng(QIODevice& device, const GrayImage8& image, double pixelSize, QString* error);
bool writeBmp(QIODevice& device, const GrayImage8& image, double pixelSize, QString* error);
bool writeJpeg(QIODevice& device, const GrayImage8& image, int quality, double pixelSize, QString* error);

} // namespace ImageFiles
