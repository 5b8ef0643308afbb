#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// A 16-bit grayscale image as one tightly packed buffer, row after row. The
// processing works on this rather than on QImage: rows are contiguous without
// padding, and a buffer can be reused between steps without reallocating.
class GrayImage
{
public:
    GrayImage() = default;
    GrayImage(int width, int height);

    bool isNull() const { return m_width <= 0 || m_height <= 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool sameSize(const GrayImage& other) const
    {
        return m_width == other.m_width && m_height == other.m_height;
    }

    quint16* row(int y) { return m_pixels.data() + size_t(y) * size_t(m_width); }
    const quint16* row(int y) const { return m_pixels.data() + size_t(y) * size_t(m_width); }
    quint16* data() { return m_pixels.data(); }
    const quint16* data() const { return m_pixels.data(); }
    size_t pixelCount() const { return m_pixels.size(); }

    // Keeps the buffer when the size does not change (no reallocation).
    void resize(int width, int height);

    // Any QImage; other formats than Grayscale16 are converted by Qt's rules.
    static GrayImage fromQImage(const QImage& image);
    QImage toQImage() const; // QImage::Format_Grayscale16

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<quint16> m_pixels;
};
