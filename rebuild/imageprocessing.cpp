/*
 * Corrects and filters 16-bit grey images in place, and derives display windows, tone tables and
 * 8-bit or rotated copies from them. The 3×3 filters share RollingRows, which keeps padded copies
 * of the rows above, at and below the current one. Each row can therefore be rewritten while the
 * rows after it still see the original neighbours. The level corrections walk the whole pixel
 * buffer, one step per function or all of them fused in correctLevels. Blurs go through
 * convolveSeparable with fixed-point kernels whose weights add up to kKernelSum: rows are filtered
 * into a caller-supplied scratch image, then columns are filtered back into the image.
 */
#include "imageprocessing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ImageProcessing {

namespace {

// Reflects an index that runs off either end back into 0..n-1 without repeating
// the edge sample, so that an edge pixel is not its own neighbour. Far-off indexes
// (a wide kernel on a tiny image) end up at the nearest edge.
inline int mirror(int i, int n)
{
    // A one-sample axis has no other sample to reflect to, so every index maps to 0.
    if (n <= 1)
        return 0;
    // Reflects about sample 0, so for n = 5, -1 becomes 1 and -2 becomes 2.
    if (i < 0)
        i = -i;
    // Reflects about sample n-1, so for n = 5, 5 becomes 3 and 6 becomes 2. A step that still
    // lands outside, such as -7 with n = 3 (7, then -3), is caught by the clamp.
    if (i >= n)
        i = 2 * (n - 1) - i;
    return std::clamp(i, 0, n - 1);
}

// dst holds width + 2·radius samples: the row with `radius` mirrored samples on each side.
void fillPadded(const quint16* src, int width, int radius, quint16* dst)
{
    std::memcpy(dst + radius, src, size_t(width) * sizeof(quint16));
    // src must hold at least one sample. For width 1, mirror gives 0 on both sides, so the padding
    // repeats the only pixel.
    for (int k = 1; k <= radius; ++k) {
        dst[radius - k] = src[mirror(-k, width)];
        dst[radius + width - 1 + k] = src[mirror(width - 1 + k, width)];
    }
}

inline quint16 min3(quint16 a, quint16 b, quint16 c)
{
    return std::min(a, std::min(b, c));
}

inline quint16 max3(quint16 a, quint16 b, quint16 c)
{
    return std::max(a, std::max(b, c));
}

inline quint16 med3(quint16 a, quint16 b, quint16 c)
{
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// Median of the 3×3 block around index i of three padded rows: the median of the
// largest column minimum, the median column median and the smallest column maximum.
inline quint16 median9(const quint16* a, const quint16* b, const quint16* c, int i)
{
    quint16 lo[3], mid[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        const quint16 x = a[i - 1 + k], y = b[i - 1 + k], z = c[i - 1 + k];
        lo[k] = min3(x, y, z);
        hi[k] = max3(x, y, z);
        mid[k] = med3(x, y, z);
    }
    return med3(max3(lo[0], lo[1], lo[2]), med3(mid[0], mid[1], mid[2]), min3(hi[0], hi[1], hi[2]));
}

// Three padded rows (above, current, below) that roll down the image. The rows
// are copies taken before the current row is rewritten, so the filters below can
// write their result straight into the image.
class RollingRows
{
public:
    // Holds a reference to image, which must outlive this object. The padding is one sample on
    // each side, enough for a 3×3 window.
    RollingRows(const GrayImage& image)
        : m_image(image)
        , m_stride(size_t(image.width()) + 2)
        , m_buffer(3 * m_stride)
    {
        m_above = m_buffer.data();
        m_current = m_above + m_stride;
        m_below = m_current + m_stride;
        // The row above row 0 is its mirror, row 1, or row 0 itself when the image is one row
        // high.
        fillPadded(image.row(mirror(-1, image.height())), image.width(), 1, m_above);
        fillPadded(image.row(0), image.width(), 1, m_current);
    }

    // Prepares the row below y; call once per row, in order, before reading.
    void load(int y)
    {
        const int h = m_image.height();
        // Row y+1 is read from the image here, before row y is written, so it still holds its
        // original values.
        if (y + 1 < h)
            fillPadded(m_image.row(y + 1), m_image.width(), 1, m_below);
        else // the mirrored row above, as it was before this pass changed it
            std::memcpy(m_below, m_above, m_stride * sizeof(quint16));
    }

    // Rotates the three buffers without copying. The old above buffer becomes the new below one
    // and is refilled by the next load.
    void advance()
    {
        quint16* oldAbove = m_above;
        m_above = m_current;
        m_current = m_below;
        m_below = oldAbove;
    }

    const quint16* above() const { return m_above; }
    const quint16* current() const { return m_current; }
    const quint16* below() const { return m_below; }

private:
    const GrayImage& m_image;
    size_t m_stride;
    std::vector<quint16> m_buffer;
    quint16* m_above;
    quint16* m_current;
    quint16* m_below;
};

} // namespace

void subtractDark(GrayImage& image, const GrayImage& dark)
{
    // Images of different sizes leave image unchanged, with no error reported. The subtraction is
    // clipped, so p = 100 with d = 120 gives 0, not a wrapped value.
    if (!image.sameSize(dark))
        return;
    quint16* p = image.data();
    const quint16* d = dark.data();
    const size_t n = image.pixelCount();
    for (size_t i = 0; i < n; ++i)
        p[i] = p[i] > d[i] ? quint16(p[i] - d[i]) : quint16(0);
}

int correctDeadPixels(GrayImage& image)
{
    if (image.isNull())
        return 0;
    const int w = image.width();
    const int h = image.height();
    RollingRows rows(image);
    // One flag per pixel of the current row. Every pixel is tested before any is replaced, so a
    // replacement never changes the test of its neighbours in the same row.
    std::vector<quint8> flags(size_t(w), 0);
    int replaced = 0;
    for (int y = 0; y < h; ++y) {
        rows.load(y);
        const quint16* a = rows.above();
        const quint16* b = rows.current();
        const quint16* c = rows.below();
        quint8 any = 0;
        for (int x = 0; x < w; ++x) {
            const int i = x + 1;
            // lo and hi cover only the eight neighbours, not b[i] itself. Otherwise a pixel could
            // never lie outside its own range.
            const int lo = std::min(min3(a[i - 1], a[i], a[i + 1]),
                                    std::min(min3(c[i - 1], c[i], c[i + 1]), std::min(b[i - 1], b[i + 1])));
            const int hi = std::max(max3(a[i - 1], a[i], a[i + 1]),
                                    std::max(max3(c[i - 1], c[i], c[i + 1]), std::max(b[i - 1], b[i + 1])));
            const int p = b[i];
            // A pixel at 0 or 65535 only needs the smaller margin. For example, p = 0 with
            // neighbours of at least 300 is dead because 0 + 256 < 300. A mid-range pixel of 1000
            // is dead only if every neighbour exceeds 5096.
            const int margin = (p == 0 || p == 65535) ? kStuckMargin : kOutlierMargin;
            // int arithmetic keeps p + margin (at most 65535 + 4096) from wrapping around as a
            // 16-bit value would.
            const quint8 dead = quint8((p + margin < lo) | (p > hi + margin));
            flags[size_t(x)] = dead;
            any |= dead;
        }
        // A row with no dead pixel is left untouched.
        if (any) {
            quint16* out = image.row(y);
            for (int x = 0; x < w; ++x) {
                if (flags[size_t(x)]) {
                    // The median is taken from the saved copies, so it uses the original values of
                    // rows y-1 and y+1 and the original neighbours in the row.
                    out[x] = median9(a, b, c, x + 1);
                    ++replaced;
                }
            }
        }
        rows.advance();
    }
    return replaced;
}

void median3x3(GrayImage& image)
{
    if (image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    RollingRows rows(image);
    // Each padded column is sorted once into its minimum, median and maximum. The three outputs it
    // belongs to then share this work instead of sorting nine values per pixel.
    std::vector<quint16> lo(size_t(w) + 2), mid(size_t(w) + 2), hi(size_t(w) + 2);
    for (int y = 0; y < h; ++y) {
        rows.load(y);
        const quint16* a = rows.above();
        const quint16* b = rows.current();
        const quint16* c = rows.below();
        for (int i = 0; i < w + 2; ++i) {
            lo[size_t(i)] = min3(a[i], b[i], c[i]);
            hi[size_t(i)] = max3(a[i], b[i], c[i]);
            mid[size_t(i)] = med3(a[i], b[i], c[i]);
        }
        quint16* out = image.row(y);
        const quint16* l = lo.data();
        const quint16* m = mid.data();
        const quint16* u = hi.data();
        // Output x is centred on padded column x+1, so it combines columns x to x+2.
        for (int x = 0; x < w; ++x)
            out[x] = med3(max3(l[x], l[x + 1], l[x + 2]), med3(m[x], m[x + 1], m[x + 2]), min3(u[x], u[x + 1], u[x + 2]));
        rows.advance();
    }
}

namespace {

// Mean of the flat image's pixels above 0; false when there are none.
bool flatMean(const GrayImage& flat, float* mean)
{
    // Zero pixels add nothing to the sum and are not counted. For example, a flat image of 0, 100
    // and 300 gives a mean of 200.
    const size_t n = flat.pixelCount();
    const quint16* f = flat.data();
    quint64 sum = 0;
    size_t used = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += f[i];
        used += f[i] != 0;
    }
    if (used == 0)
        return false;
    *mean = float(double(sum) / double(used));
    return true;
}

inline quint16 flatCorrected(quint16 p, quint16 f, float mean)
{
    // With mean 200, f = 100 gives gain 2, so 1000 becomes 2000. f = 20 would give a gain of 10,
    // which is clamped to 4. f = 0 keeps the pixel as it is.
    const float gain = f ? std::clamp(mean / float(f), kMinGain, kMaxGain) : 1.0f;
    return quint16(std::min(float(p) * gain + 0.5f, 65535.0f));
}

inline quint16 levelled(quint16 p, float k)
{
    // Adding 0.5 before truncation rounds to the nearest value. The clip keeps 40000 × 2 at 65535
    // instead of letting it wrap.
    return quint16(std::min(float(p) * k + 0.5f, 65535.0f));
}

} // namespace

bool applyFlatField(GrayImage& image, const GrayImage& flat)
{
    float mean = 0;
    // The image is left unchanged whenever false is returned: on a size mismatch, a null image or
    // an all-zero flat.
    if (!image.sameSize(flat) || image.isNull() || !flatMean(flat, &mean))
        return false;
    const size_t n = flat.pixelCount();
    const quint16* f = flat.data();
    quint16* p = image.data();
    for (size_t i = 0; i < n; ++i)
        p[i] = flatCorrected(p[i], f[i], mean);
    return true;
}

bool correctLevels(GrayImage& image, const GrayImage& dark, const GrayImage& flat, double factor)
{
    const bool useDark = !dark.isNull() && image.sameSize(dark);
    float mean = 0;
    const bool flatUsable = !flat.isNull() && image.sameSize(flat) && flatMean(flat, &mean);
    // The comparison is exact, so a factor of exactly 1 skips the scaling pass.
    const bool scale = factor != 1.0;
    // A negative factor becomes 0, which makes every pixel black.
    const float k = float(std::max(0.0, factor));
    quint16* p = image.data();
    const quint16* d = dark.data();
    const quint16* f = flat.data();
    const size_t n = image.pixelCount();
    // The combinations written out, so that each loop stays simple enough for
    // the vectoriser.
    if (useDark && flatUsable && scale) {
        for (size_t i = 0; i < n; ++i)
            p[i] = levelled(flatCorrected(p[i] > d[i] ? quint16(p[i] - d[i]) : quint16(0), f[i], mean), k);
    } else if (useDark && flatUsable) {
        for (size_t i = 0; i < n; ++i)
            p[i] = flatCorrected(p[i] > d[i] ? quint16(p[i] - d[i]) : quint16(0), f[i], mean);
    } else if (useDark && scale) {
        for (size_t i = 0; i < n; ++i)
            p[i] = levelled(p[i] > d[i] ? quint16(p[i] - d[i]) : quint16(0), k);
    } else if (flatUsable && scale) {
        for (size_t i = 0; i < n; ++i)
            p[i] = levelled(flatCorrected(p[i], f[i], mean), k);
    } else if (useDark) {
        subtractDark(image, dark);
    } else if (flatUsable) {
        for (size_t i = 0; i < n; ++i)
            p[i] = flatCorrected(p[i], f[i], mean);
    } else if (scale) {
        scaleLevel(image, factor);
    }
    // Returns false when a flat image was given but could not be used, either because its size
    // differs or because it is all 0. A dark image of the wrong size is skipped without any
    // signal.
    return flat.isNull() || flatUsable;
}

void scaleLevel(GrayImage& image, double factor)
{
    const float k = float(std::max(0.0, factor));
    quint16* p = image.data();
    const size_t n = image.pixelCount();
    for (size_t i = 0; i < n; ++i)
        p[i] = levelled(p[i], k);
}

std::vector<quint32> gaussianKernel(double sigma)
{
    // The lower bound keeps the smallest kernel at 3 taps: ceil(3 × 0.3) = 1. A sigma of 1 gives
    // radius 3 and 7 taps.
    sigma = std::max(sigma, 0.3);
    const int radius = std::max(1, int(std::ceil(3.0 * sigma)));
    std::vector<double> weights(size_t(2 * radius + 1));
    double total = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-double(i * i) / (2.0 * sigma * sigma));
        weights[size_t(i + radius)] = w;
        total += w;
    }
    std::vector<quint32> kernel(weights.size());
    // For sigma 0.3, the weights round to 16, 4065 and 16, which add up to 4097. The correction
    // below then wraps modulo 2^32 and leaves the centre at 4064.
    quint32 sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        kernel[i] = quint32(std::lround(weights[i] / total * kKernelSum));
        sum += kernel[i];
    }
    // Rounding leaves the sum a few units off; the centre takes the difference so
    // that a flat area keeps its exact level.
    kernel[size_t(radius)] += kKernelSum - sum;
    return kernel;
}

void convolveSeparable(GrayImage& image, const std::vector<quint32>& kernel, GrayImage& scratch)
{
    // An even or empty kernel has no centre tap and leaves the image unchanged.
    if (image.isNull() || kernel.empty() || kernel.size() % 2 == 0)
        return;
    const int w = image.width();
    const int h = image.height();
    const int radius = int(kernel.size() / 2);
    const int taps = int(kernel.size());
    // Adding half before shifting by kKernelShift divides by 4096 with rounding to the nearest
    // value.
    constexpr quint32 half = kKernelSum / 2;
    scratch.resize(w, h);
    // The row buffer carries radius mirrored samples on each side, so the tap loop needs no bounds
    // tests.
    std::vector<quint16> padded(size_t(w) + 2 * size_t(radius));
    std::vector<quint32> acc(static_cast<size_t>(w));
    quint32* s = acc.data();

    // Along the rows into scratch. The loops run over x innermost so that the
    // compiler can process several pixels per instruction.
    for (int y = 0; y < h; ++y) {
        fillPadded(image.row(y), w, radius, padded.data());
        std::fill(acc.begin(), acc.end(), 0u);
        for (int j = 0; j < taps; ++j) {
            // Each product is at most 4096 × 65535. With weights summing to kKernelSum, the total
            // fits in quint32 and the rounded result stays within 0..65535.
            const quint32 k = kernel[size_t(j)];
            const quint16* src = padded.data() + j;
            for (int x = 0; x < w; ++x)
                s[x] += k * src[x];
        }
        quint16* out = scratch.row(y);
        for (int x = 0; x < w; ++x)
            out[x] = quint16((s[x] + half) >> kKernelShift);
    }

    // Down the columns back into the image, a whole row at a time.
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0u);
        for (int j = 0; j < taps; ++j) {
            const quint32 k = kernel[size_t(j)];
            // The vertical pass uses mirrored row indexes instead of padding. Row y+j-radius falls
            // off the image only near its top and bottom.
            const quint16* src = scratch.row(mirror(y + j - radius, h));
            for (int x = 0; x < w; ++x)
                s[x] += k * src[x];
        }
        quint16* out = image.row(y);
        for (int x = 0; x < w; ++x)
            out[x] = quint16((s[x] + half) >> kKernelShift);
    }
}

void lightBlur(GrayImage& image, GrayImage& scratch)
{
    // The weights are 1024, 2048 and 1024, which add up to kKernelSum. The vector is built once
    // and reused by every call.
    static const std::vector<quint32> kernel = {kKernelSum / 4, kKernelSum / 2, kKernelSum / 4};
    convolveSeparable(image, kernel, scratch);
}

void unsharpMask(GrayImage& image, double sigma, double amount, GrayImage& scratch)
{
    if (image.isNull() || amount <= 0.0)
        return;
    // The blur works on a copy, because the difference needs the unblurred pixel.
    GrayImage blurred = image;
    convolveSeparable(blurred, gaussianKernel(sigma), scratch);
    // The amount is turned into fixed point with 8 fractional bits. With amount 0.5, a = 128, so v
    // = 1000 and a blurred value of 900 give 1000 + (100 × 128 >> 8) = 1050.
    const int a = int(std::lround(amount * 256.0));
    quint16* p = image.data();
    const quint16* b = blurred.data();
    const size_t n = image.pixelCount();
    for (size_t i = 0; i < n; ++i) {
        const int v = int(p[i]);
        const int sharpened = v + (((v - int(b[i])) * a) >> 8);
        p[i] = quint16(std::clamp(sharpened, 0, 65535));
    }
}

Window percentileWindow(const GrayImage& image, double fraction)
{
    Window window;
    const size_t n = image.pixelCount();
    if (n == 0)
        return window;
    std::vector<quint32> histogram(65536, 0);
    const quint16* p = image.data();
    for (size_t i = 0; i < n; ++i)
        ++histogram[p[i]];
    // The fraction is capped at 0.49, so the two cuts together never discard every pixel. With n =
    // 1000 and fraction 0.01, skip is 10, and each bound stops at the first value where more than
    // 10 pixels have been counted from its end.
    const quint64 skip = quint64(double(n) * std::clamp(fraction, 0.0, 0.49));
    quint64 seen = 0;
    int low = 0;
    // The loop stops at 65535, so low never exceeds 65535 even when the count never passes skip.
    for (; low < 65535; ++low) {
        seen += histogram[size_t(low)];
        if (seen > skip)
            break;
    }
    seen = 0;
    int high = 65535;
    for (; high > 0; --high) {
        seen += histogram[size_t(high)];
        if (seen > skip)
            break;
    }
    if (high <= low) { // a flat image: any window around its level
        // If every pixel is 500, both bounds stop at 500, giving the window 500..501. If every
        // pixel is 65535, the window becomes 65534..65535.
        high = std::min(65535, low + 1);
        low = high - 1;
    }
    window.low = quint16(low);
    window.high = quint16(high);
    return window;
}

std::vector<quint16> toneCurve(Window window, int gammaPercent, int brightnessPercent, int contrastPercent)
{
    // Gamma 200 gives exponent 0.5, so t = 0.25 rises to 0.5.
    const double gamma = std::clamp(gammaPercent / 100.0, 0.1, 10.0);
    const double exponent = 1.0 / gamma;
    const double contrast = 1.0 + std::clamp(contrastPercent, -100, 100) / 100.0;
    const double brightness = std::clamp(brightnessPercent, -100, 100) / 100.0;
    const double low = window.low;
    const double span = std::max(1.0, double(window.high) - low);
    std::vector<quint16> lut(65536);
    for (int v = 0; v < 65536; ++v) {
        // The span is at least 1, which avoids a division by zero. With window 1000..3000, v =
        // 2000 gives t = 0.5. Contrast 50 keeps mid-grey at 0.5, and brightness 10 then lifts it
        // to 0.6, which is stored as 39321.
        double t = std::clamp((v - low) / span, 0.0, 1.0);
        if (exponent != 1.0)
            t = std::pow(t, exponent);
        t = (t - 0.5) * contrast + 0.5 + brightness;
        lut[size_t(v)] = quint16(std::lround(std::clamp(t, 0.0, 1.0) * 65535.0));
    }
    return lut;
}

void applyLut(GrayImage& image, const std::vector<quint16>& lut)
{
    // A table of exactly 65536 entries makes every 16-bit pixel a valid index. Any other size
    // leaves the image unchanged.
    if (lut.size() != 65536)
        return;
    quint16* p = image.data();
    const size_t n = image.pixelCount();
    for (size_t i = 0; i < n; ++i)
        p[i] = lut[p[i]];
}

GrayImage8 toEightBit(const GrayImage& image, Window window)
{
    if (image.isNull())
        return GrayImage8();
    // With window 1000..3000, v = 2000 maps to 0.5 × 255 = 127.5, which lround makes 128. Values
    // below the window map to 0 and values above it to 255.
    std::vector<quint8> lut(65536);
    const double low = window.low;
    const double span = std::max(1.0, double(window.high) - low);
    for (int v = 0; v < 65536; ++v)
        lut[size_t(v)] = quint8(std::lround(std::clamp((v - low) / span, 0.0, 1.0) * 255.0));
    GrayImage8 out(image.width(), image.height());
    const quint16* src = image.data();
    quint8* dst = out.data();
    const size_t n = image.pixelCount();
    for (size_t i = 0; i < n; ++i)
        dst[i] = lut[src[i]];
    return out;
}

GrayImage rotated(const GrayImage& image, int quarterTurnsClockwise)
{
    // The double modulo maps negative counts into 0..3. For example, -1 becomes 3, one turn
    // anticlockwise.
    const int turns = ((quarterTurnsClockwise % 4) + 4) % 4;
    if (image.isNull() || turns == 0)
        return image;
    const int w = image.width();
    const int h = image.height();
    if (turns == 2) {
        GrayImage out(w, h);
        const quint16* src = image.data();
        quint16* dst = out.data();
        const size_t n = image.pixelCount();
        // Reversing the whole buffer reverses both the row order and the pixel order within each
        // row, which is a half turn.
        for (size_t i = 0; i < n; ++i)
            dst[n - 1 - i] = src[i];
        return out;
    }
    // A quarter turn reads rows and writes columns; going by tiles keeps both
    // sides of the copy within the cache.
    GrayImage out(h, w);
    // Rows and columns swap places. For w = 4 and h = 2, a clockwise turn sends (3, 0) to row 3,
    // column 1 of the 2-wide output.
    constexpr int tile = 64;
    for (int y0 = 0; y0 < h; y0 += tile) {
        const int y1 = std::min(h, y0 + tile);
        for (int x0 = 0; x0 < w; x0 += tile) {
            const int x1 = std::min(w, x0 + tile);
            for (int y = y0; y < y1; ++y) {
                const quint16* src = image.row(y);
                for (int x = x0; x < x1; ++x) {
                    if (turns == 1) // clockwise: (x, y) goes to column h-1-y of row x
                        out.row(x)[h - 1 - y] = src[x];
                    else // anticlockwise: (x, y) goes to column y of row w-1-x
                        out.row(w - 1 - x)[y] = src[x];
                }
            }
        }
    }
    return out;
}

} // namespace ImageProcessing
