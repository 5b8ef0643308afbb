#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace GrayImageMemory {

// Large buffers in 2 MiB pages where the system offers them on request: a
// sensor image then costs a few page faults instead of thousands, and on a
// virtual machine each fault is expensive.
constexpr size_t kLargePage = size_t(2) << 20;

inline void* allocate(size_t bytes)
{
#if defined(Q_OS_LINUX)
    if (bytes >= 2 * kLargePage) {
        const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        if (void* p = std::aligned_alloc(kLargePage, rounded)) {
            madvise(p, rounded, MADV_HUGEPAGE);
            return p;
        }
    }
#endif
    if (void* p = std::malloc(bytes ? bytes : 1))
        return p;
    throw std::bad_alloc();
}

struct Free {
    void operator()(void* p) const { std::free(p); }
};

} // namespace GrayImageMemory

// A grayscale image as one tightly packed buffer, row after row. The processing
// works on this rather than on QImage: rows are contiguous without padding, a
// buffer can be reused between steps without reallocating, and a new buffer is
// not filled with zeros first (every user writes each pixel before reading it:
// a decoder, a copy, a filter pass).
template <typename Sample>
class BasicGrayImage
{
public:
    BasicGrayImage() = default;
    BasicGrayImage(int width, int height) { resize(width, height); }
    BasicGrayImage(const BasicGrayImage& other) { *this = other; }
    BasicGrayImage(BasicGrayImage&& other) noexcept { *this = std::move(other); }
    BasicGrayImage& operator=(const BasicGrayImage& other)
    {
        if (this != &other) {
            resize(other.m_width, other.m_height);
            if (m_count)
                std::copy(other.data(), other.data() + m_count, data());
        }
        return *this;
    }
    BasicGrayImage& operator=(BasicGrayImage&& other) noexcept
    {
        if (this != &other) {
            m_width = other.m_width;
            m_height = other.m_height;
            m_count = other.m_count;
            m_capacity = other.m_capacity;
            m_pixels = std::move(other.m_pixels);
            other.m_width = other.m_height = 0;
            other.m_count = other.m_capacity = 0;
        }
        return *this;
    }

    bool isNull() const { return m_width <= 0 || m_height <= 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    template <typename Other>
    bool sameSize(const Other& other) const
    {
        return m_width == other.width() && m_height == other.height();
    }

    Sample* row(int y) { return m_pixels.get() + size_t(y) * size_t(m_width); }
    const Sample* row(int y) const { return m_pixels.get() + size_t(y) * size_t(m_width); }
    Sample* data() { return m_pixels.get(); }
    const Sample* data() const { return m_pixels.get(); }
    size_t pixelCount() const { return m_count; }

    // Keeps the buffer when it is large enough (no reallocation). The pixels are
    // left as they are: a new buffer holds whatever the allocator gave.
    void resize(int width, int height)
    {
        if (width <= 0 || height <= 0) {
            m_width = m_height = 0;
            m_count = 0;
            return;
        }
        const size_t count = size_t(width) * size_t(height);
        if (count > m_capacity) {
            m_pixels.reset(nullptr);
            // Not initialised: no zero fill.
            m_pixels.reset(static_cast<Sample*>(GrayImageMemory::allocate(count * sizeof(Sample))));
            m_capacity = count;
        }
        m_width = width;
        m_height = height;
        m_count = count;
    }

private:
    int m_width = 0;
    int m_height = 0;
    size_t m_count = 0;
    size_t m_capacity = 0;
    std::unique_ptr<Sample, GrayImageMemory::Free> m_pixels;
};

// 16 bits a pixel: every image the processing works on.
class GrayImage : public BasicGrayImage<quint16>
{
public:
    using BasicGrayImage<quint16>::BasicGrayImage;
};

// 8 bits a pixel: the display image (thumbnail, 8-bit output).
class GrayImage8 : public BasicGrayImage<quint8>
{
public:
    using BasicGrayImage<quint8>::BasicGrayImage;
};
