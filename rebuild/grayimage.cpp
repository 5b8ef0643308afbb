/*
 * Sizes a GrayImage and copies it to and from a 16-bit QImage one row at a time, since a QImage's
 * scan lines may be padded while GrayImage rows are packed.
 */
#include "grayimage.h"

#include <cstring>

GrayImage::GrayImage(int width, int height)
{
    resize(width, height);
}

void GrayImage::resize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        m_width = m_height = 0;
        m_pixels.clear();
        return;
    }
    m_width = width;
    m_height = height;
    m_pixels.resize(size_t(width) * size_t(height));
}

GrayImage GrayImage::fromQImage(const QImage& image)
{
    if (image.isNull())
        return GrayImage();
    // Any other format is converted first, so 8-bit grey or colour arrives as 16-bit grey in the
    // way Qt converts it.
    const QImage gray = image.format() == QImage::Format_Grayscale16
        ? image
        : image.convertToFormat(QImage::Format_Grayscale16);
    GrayImage result(gray.width(), gray.height());
    const size_t rowBytes = size_t(gray.width()) * sizeof(quint16);
    for (int y = 0; y < gray.height(); ++y)
        std::memcpy(result.row(y), gray.constScanLine(y), rowBytes);
    return result;
}

QImage GrayImage::toQImage() const
{
    if (isNull())
        return QImage();
    QImage image(m_width, m_height, QImage::Format_Grayscale16);
    // Allocating a QImage can fail and give a null image; that null image is returned as it is.
    if (image.isNull())
        return image;
    const size_t rowBytes = size_t(m_width) * sizeof(quint16);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(image.scanLine(y), row(y), rowBytes);
    return image;
}
