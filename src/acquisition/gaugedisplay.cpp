#include "gaugedisplay.h"

#include "core/sidecarkeys.h"

#include <cstdint>
#include <limits>

namespace {

int intValue(const QVeltraSectionMap& sections, const QString& section, const QString& key)
{
    return sections.value(section).value(key).toInt();
}

int clampToInt(qint64 value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

// E x 100 as a 32-bit signed product that wraps on overflow, the way the
// exposure figure has always been computed (an energy above about 21 million
// turns negative). Done on unsigned values, where wrapping is defined, and
// mapped back to the signed range by hand.
std::int32_t wrappingTimes100(std::int32_t value)
{
    const std::uint32_t product = std::uint32_t(value) * 100u;
    if (product <= std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return std::int32_t(product);
    return std::int32_t(std::int64_t(product) - (std::int64_t(1) << 32));
}

} // namespace

int GaugeDisplay::dosePercent(int timeDone, int timeSet)
{
    if (timeSet == 0)
        return 0;
    // 64-bit, so that neither the product nor INT_MIN / -1 can overflow.
    return clampToInt(qint64(timeDone) * 100 / timeSet);
}

int GaugeDisplay::exposurePercent(int energy, int reference)
{
    const std::int32_t e = energy < 0 ? 0 : energy;
    const std::int32_t r = reference < 1 ? 1 : reference;
    // r >= 1, so the quotient cannot overflow.
    int p = wrappingTimes100(e) / r;
    if (p > 100)
        p = 100;
    if (p == 0 && energy >= reference)
        p = 100;
    return p;
}

GaugeDisplay GaugeDisplay::fromSections(const QVeltraSectionMap& sections, int reference)
{
    GaugeDisplay d;
    const QString inside = sections.value(Sidecar::Sensor).value(Sidecar::Inside).toString();
    d.exposure = inside.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0;
    d.gaugeColor = d.gaugeUnderColor = d.gaugeOverColor = QColor(Qt::white);
    if (d.exposure) {
        d.upperText = QStringLiteral("IXO");
        d.lowerText = QStringLiteral("%");
        d.dataBackColor = QColor(255, 184, 0);
        d.centerValue = d.gaugePercent
            = exposurePercent(intValue(sections, Sidecar::Acquisition, Sidecar::Energy), reference);
    } else {
        d.upperText = QStringLiteral("DAP");
        d.lowerText = QStringLiteral("mGy.cm") + QChar(0x00B2);
        d.dataBackColor = QColor(34, 212, 255);
        d.centerValue = intValue(sections, Sidecar::InsideMeasured, Sidecar::Dap);
        d.gaugePercent = dosePercent(intValue(sections, Sidecar::InsideMeasured, Sidecar::TimeDone),
                                     intValue(sections, Sidecar::InsideSettings, Sidecar::TimeSet));
    }
    return d;
}
