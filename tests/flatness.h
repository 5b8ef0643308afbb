#pragma once

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace KrixTest {

// The largest departure of a block mean (8 × 8 blocks) from the image's mean,
// in percent; pixels far off the median (dead, hot) are left out. A uniform
// exposure corrected with a good flat-field calibration stays within 1 %.
inline double blockSpreadPercent(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_Grayscale16);
    std::vector<quint16> values;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint16*>(image.constScanLine(y));
        values.insert(values.end(), line, line + image.width());
    }
    std::vector<quint16> sorted = values;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    auto good = [median](quint16 v) { return std::fabs(v - median) < 0.5 * median; };
    double total = 0;
    qint64 count = 0;
    for (quint16 v : values) {
        if (good(v)) {
            total += v;
            ++count;
        }
    }
    const double mean = total / double(count);
    double spread = 0;
    for (int by = 0; by < 8; ++by) {
        for (int bx = 0; bx < 8; ++bx) {
            double sum = 0;
            qint64 n = 0;
            for (int y = image.height() * by / 8; y < image.height() * (by + 1) / 8; ++y)
                for (int x = image.width() * bx / 8; x < image.width() * (bx + 1) / 8; ++x) {
                    const quint16 v = values[size_t(y) * size_t(image.width()) + size_t(x)];
                    if (good(v)) {
                        sum += v;
                        ++n;
                    }
                }
            spread = std::max(spread, std::fabs(sum / double(n) - mean) / mean);
        }
    }
    return spread * 100.0;
}

} // namespace KrixTest
