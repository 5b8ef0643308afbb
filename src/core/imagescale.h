#pragma once

#include <QString>

#include <cmath>

// The scale of the sensor's images: its pixel pitch in micrometres, as the
// acquisition information and the sidecar give it (SENSOR/PixelSize). Image
// files carry it as their resolution; when it is unknown they carry none rather
// than a wrong one.
namespace ImageScale {

// Everything outside this range is taken for unknown: no sensor has pixels of
// a nanometre or of a millimetre.
constexpr double kMinPixelSize = 1.0;
constexpr double kMaxPixelSize = 1000.0;

inline bool known(double micrometres)
{
    return micrometres >= kMinPixelSize && micrometres <= kMaxPixelSize;
}

// The pitch from its text; 0 when missing, not a number or out of range.
inline double pixelSizeFromText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && known(value) ? value : 0.0;
}

inline double pixelsPerCentimetre(double micrometres)
{
    return 10000.0 / micrometres;
}

inline long pixelsPerMetre(double micrometres)
{
    return std::lround(1e6 / micrometres);
}

} // namespace ImageScale
