#pragma once

#include <QColor>
#include <QString>

#include "core/qveltrahelper.h"

// What the gauge shows after an acquisition: the measured dose (DAP, with the
// exposure time done against the time set) for sensors that measure inside, or
// the exposure index against the reference for the others. The main window sets
// the texts and colours and animates centerValueAsInt and gaugePercent to the
// two values.
struct GaugeDisplay
{
    bool exposure = false;      // false: dose display
    QString upperText;
    QString lowerText;
    QColor dataBackColor;
    QColor gaugeColor;
    QColor gaugeUnderColor;
    QColor gaugeOverColor;
    int centerValue = 0;
    int gaugePercent = 0;

    // reference: FILTER/NewIXOSoloValue.
    static GaugeDisplay fromSections(const QVeltraSectionMap& sections, int reference);

    // TimeDone x 100 / TimeSet, 0 when nothing was set; no upper limit.
    static int dosePercent(int timeDone, int timeSet);
    // Energy x 100 / reference in 32-bit arithmetic, limited to 100.
    static int exposurePercent(int energy, int reference);
};
