#pragma once

#include <QString>
#include <QVector>

// Which four internal voltages a sensor reports, and how the setup dialog's
// gauges are titled for them. The TERAN-TERAN2 units carry an FPGA and report
// its two rails; the others report their CPLD and CPU supplies.
class SensorInformationLayout
{
public:
    struct Gauge
    {
        const char* title; // translatable, in the QVeltraNEV5USetup context
        QString key;       // key of the millivolt value in the sensor's entry
        int nominal;       // millivolts
    };

    static bool usesFpgaLayout(const QString& unitName);
    // USB, sensor, low (CPLD / FPGA low), high (CPU / FPGA high), in that order.
    static QVector<Gauge> gauges(bool fpgaLayout);

    static constexpr int okPercent = 10;
    static constexpr int limitPercent = 20;
};
