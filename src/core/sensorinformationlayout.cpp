/*
 * Picks the four voltage gauges the setup dialog shows for a sensor unit. usesFpgaLayout() tells
 * from the unit's name which of two fixed lists gauges() returns.
 */
#include "core/sensorinformationlayout.h"

#include <QCoreApplication>

bool SensorInformationLayout::usesFpgaLayout(const QString& unitName)
{
    // The whole name must match, ignoring case. Any other name, the empty one included, gets the
    // CPLD/CPU layout.
    return unitName.compare(QLatin1String("TERAN-TERAN2 Series"), Qt::CaseInsensitive) == 0;
}

QVector<SensorInformationLayout::Gauge> SensorInformationLayout::gauges(bool fpgaLayout)
{
    // Both lists share the USB and sensor gauges at 5000 mV. Only the third and fourth entries
    // differ in title, key and nominal (FPGA low 1200 mV against CPLD 3300 mV).
    if (fpgaLayout) {
        return {{QT_TRANSLATE_NOOP("QVeltraNEV5USetup", "USB"), QStringLiteral("USB"), 5000},
                {QT_TRANSLATE_NOOP("QVeltraNEV5USetup", "Sensor"), QStringLiteral("Sensor"), 5000},
                {QT_TRANSLATE_NOOP("QVeltraNEV5USetup", "FPGA-low"), QStringLiteral("FPGA Low"), 1200},
                {QT_TRANSLATE_NOOP("QVeltraNEV5USetup", "FPGA-high"), QStringLiteral("FPGA High"), 3300}};
    }
    return {{QT_TRANSLATE_NOOP("QVeltraNEV5USetup", "USB"), QStringLiteral("USB"), 5000},
            {QT_TRANSLATE_NOOP("QVeltraNEV5USetup", "Sensor"), QStringLiteral("Sensor"), 5000},
            {QT_TRANSLATE_NOOP("QVeltraNEV5USetup", "CPLD"), QStringLiteral("CPLD"), 3300},
            {QT_TRANSLATE_NOOP("QVeltraNEV5USetup", "CPU"), QStringLiteral("CPU"), 3300}};
}
