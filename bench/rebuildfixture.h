#pragma once

// The acquisition the rebuild benchmarks work on, made the same way by the
// benchmark and by its plain reference program (reference_rebuild): plain C++,
// no Qt, a generator of its own so that both get the same pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace RebuildFixture {

struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return uint32_t(state >> 16);
    }
    int bounded(int n) { return int(next() % uint32_t(n)); }
};

// Something like an intraoral image: soft structures, noise, and a few dead and
// hot elements for the dead-pixel pass to find.
inline std::vector<uint16_t> raw(int w, int h)
{
    Random random(7);
    std::vector<uint16_t> image(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double tooth = 0.5 + 0.5 * std::sin(x / 90.0) * std::cos(y / 140.0);
            image[size_t(y) * w + x] = uint16_t(std::min(65535.0, 6000 + 30000 * tooth + random.bounded(800)));
        }
    }
    for (int i = 0; i < 200; ++i)
        image[size_t(1 + random.bounded(h - 2)) * w + 1 + random.bounded(w - 2)] = i % 2 ? 65535 : 0;
    return image;
}

inline std::vector<uint16_t> dark(int w, int h)
{
    Random random(11);
    std::vector<uint16_t> image(size_t(w) * h);
    for (auto& v : image)
        v = uint16_t(900 + random.bounded(200));
    return image;
}

// An exposure without object: brighter in the middle.
inline std::vector<uint16_t> flat(int w, int h)
{
    Random random(13);
    std::vector<uint16_t> image(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h;
            image[size_t(y) * w + x] = uint16_t(30000 * (1.0 - 0.6 * (dx * dx + dy * dy)) + random.bounded(300));
        }
    }
    return image;
}

// The driver's acquisition information for the image (INI, CRLF).
inline std::string information(int w, int h)
{
    return "[SENSOR]\r\nInside=yes\r\nType=KRX-S2\r\nName=KRX-S2 #1-1\r\nSerial=0000000000000042\r\nWidth="
        + std::to_string(w) + "\r\nHeight=" + std::to_string(h)
        + "\r\nPixelSize=20\r\n[ACQUISITION]\r\nEnergy=30000\r\nResolution=1\r\nShootCounter=17\r\n"
          "[INSIDE_SETTINGS]\r\nTimeSet=100\r\n[INSIDE_MEASURED]\r\nDAP=40\r\nTimeDone=80\r\n";
}

} // namespace RebuildFixture
