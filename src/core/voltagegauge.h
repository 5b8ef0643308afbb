#pragma once

#include <QLocale>
#include <QString>

// How one internal voltage of a sensor is judged against its nominal value.
// The class names are the accessible names that the style sheet colours the
// gauge by.
namespace VoltageGauge {

extern const char* const okClass;    // "VoltageOK"
extern const char* const limitClass; // "VoltageLimit"
extern const char* const nokClass;   // "VoltageNOK"

struct Range
{
    int minimum = 0;
    int maximum = 0;
};

// (100 − ok − limit) % to (100 + ok + limit) % of nominal, truncated.
Range gaugeRange(int nominal, int okPercent, int limitPercent);

// | measured × 100 / nominal − 100 |, the quotient truncated. Computed in 64
// bits: the measured value comes from the driver's text and may be anything.
qint64 deviationPercent(int measured, int nominal);

// okClass below okPercent, limitClass from okPercent up to below limitPercent,
// nokClass from limitPercent on (limitPercent is a deviation of its own, not
// added to okPercent). A nominal of 0 or less can only be "not OK".
QString className(int measured, int nominal, int okPercent, int limitPercent);

// Millivolts as volts in the shortest exact form, with the unit and the
// language's decimal separator: 5000 → "5 V", 3300 → "3.3 V" ("3,3 V" in German).
QString voltsText(int millivolts, const QLocale& locale = QLocale());

} // namespace VoltageGauge
