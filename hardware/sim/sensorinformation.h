#pragma once

#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>

// The dataRead texts of the simulated sensor. KRIX's readers turn them into a
// section map, so the text is an array of objects, each naming a section whose
// value is an array holding one object of keys:
//
//   [ { "<unit> <sensor>": [ { "Serial": "...", "USB": 5012, ... } ] },
//     { "serialNumber": "..." } ]
//
// The setup dialog looks the entry up by "<unit> <sensor>"; the manual step
// dialog looks for a top-level "serialNumber".

// Units of this name show FPGA voltages; every other unit CPLD and CPU ones.
bool usesFpgaLayout(const QString& unitName);

// USB, Sensor and either CPLD and CPU or "FPGA Low" and "FPGA High", in
// millivolts, each within about 2 % of its nominal value.
QJsonObject voltageReading(bool fpgaLayout, QRandomGenerator& random);

// serialNumber is left out when empty.
QString sensorInformationText(const QString& unitName, const QString& sensorName, const QJsonObject& entry,
                              const QString& serialNumber);
