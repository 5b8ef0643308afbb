/*
 * Judges one measured voltage against its nominal value. gaugeRange gives the scale bounds and
 * deviationPercent gives the truncated percent off nominal; className turns that deviation into
 * one of three style class names, and voltsText formats the millivolts for display.
 */
#include "core/voltagegauge.h"

#include <QtGlobal>

#include <climits>

namespace VoltageGauge {

const char* const okClass = "VoltageOK";
const char* const limitClass = "VoltageLimit";
const char* const nokClass = "VoltageNOK";

Range gaugeRange(int nominal, int okPercent, int limitPercent)
{
    // ok + limit is summed in 64 bits so it cannot overflow. For nominal 5000 with ok 5 and limit
    // 10, the span is 15 and the range is 4250 to 5750.
    const qint64 span = qint64(okPercent) + limitPercent;
    auto clampToInt = [](qint64 v) { return int(qBound<qint64>(INT_MIN, v, INT_MAX)); };
    return Range{clampToInt((100 - span) * nominal / 100), clampToInt((100 + span) * nominal / 100)};
}

qint64 deviationPercent(int measured, int nominal)
{
    // nominal must not be 0; className returns early for any nominal of 0 or less. Measured 4800
    // against 5000 gives 480000 / 5000 = 96, so the deviation is 4.
    const qint64 ratio = qint64(measured) * 100 / nominal;
    return qAbs(ratio - 100);
}

QString className(int measured, int nominal, int okPercent, int limitPercent)
{
    if (nominal <= 0)
        return QString::fromLatin1(nokClass);
    const qint64 deviation = deviationPercent(measured, nominal);
    // With ok 5 and limit 10, deviations 0–4 are OK, 5–9 are at the limit, and 10 or more are not
    // OK.
    if (deviation < okPercent)
        return QString::fromLatin1(okClass);
    if (deviation < limitPercent)
        return QString::fromLatin1(limitClass);
    return QString::fromLatin1(nokClass);
}

QString voltsText(int millivolts, const QLocale& locale)
{
    // Worked on the integer millivolts, so that no reading, however absurd,
    // turns into an exponent.
    const qint64 magnitude = qAbs(qint64(millivolts));
    QString text = millivolts < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 1000);
    // The remainder is padded to three digits and its trailing zeros are dropped: 3300 gives "3"
    // and "300" → "3.3 V", and -1050 gives "-1" and "050" → "-1.05 V".
    QString fraction = QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return text + QStringLiteral(" V");
}

} // namespace VoltageGauge
