#pragma once

#include <QString>
#include <QVariantMap>

// What the simulated sensor knows about one exposure.
struct AcquisitionInfo {
    bool doseMode = true;      // SENSOR/Inside: "yes" in dose mode, "no" in exposure mode
    QString sensorType;        // SENSOR/Type: KRIX names a calibration folder after it
    QString sensorName;
    QString serial;
    QString firmware;
    int width = 0;
    int height = 0;
    int pixelSizeMicrons = 0;
    bool lowResolution = false;
    int energy = 0;            // ACQUISITION/Energy
    int dap = 0;               // INSIDE_MEASURED/DAP, dose mode only
    int timeDone = 0;          // INSIDE_MEASURED/TimeDone
    int timeSet = 0;           // INSIDE_SETTINGS/TimeSet
    int shootCounter = 0;
    QVariantMap parameters;    // the exposure parameters last pushed by KRIX
};

// The INI text delivered with the image (CRLF line ends, one key per line).
QString acquisitionInfoText(const AcquisitionInfo& info);
