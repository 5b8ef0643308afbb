/*
 * Builds the compact JSON texts that the simulated sensor sends through dataRead, and the jittered
 * voltage readings placed in them. The unit name alone chooses between the FPGA layout and the
 * CPLD/CPU layout.
 */
#include "sensorinformation.h"

#include <QJsonArray>
#include <QJsonDocument>

bool usesFpgaLayout(const QString& unitName)
{
    // Only this one name selects the FPGA layout, compared without regard to case.
    return unitName.compare(QLatin1String("TERAN-TERAN2 Series"), Qt::CaseInsensitive) == 0;
}

QJsonObject voltageReading(bool fpgaLayout, QRandomGenerator& random)
{
    auto around = [&random](int nominal) {
        const int spread = nominal / 50; // 2 %
        // The result is uniform in [nominal - spread, nominal + spread]. For 5000 the spread is
        // 100, giving 4900 to 5100. For 1200 it is 24, giving 1176 to 1224.
        return nominal - spread + int(random.bounded(2 * spread + 1));
    };
    QJsonObject voltages;
    voltages.insert(QStringLiteral("USB"), around(5000));
    voltages.insert(QStringLiteral("Sensor"), around(5000));
    if (fpgaLayout) {
        voltages.insert(QStringLiteral("FPGA Low"), around(1200));
        voltages.insert(QStringLiteral("FPGA High"), around(3300));
    } else {
        voltages.insert(QStringLiteral("CPLD"), around(3300));
        voltages.insert(QStringLiteral("CPU"), around(3300));
    }
    return voltages;
}

QString sensorInformationText(const QString& unitName, const QString& sensorName, const QJsonObject& entry,
                              const QString& serialNumber)
{
    QJsonObject section;
    // The section key joins unit name and sensor name with one space. Its value is a one-element
    // array holding entry.
    section.insert(QStringLiteral("%1 %2").arg(unitName, sensorName), QJsonArray{entry});
    QJsonArray top{section};
    if (!serialNumber.isEmpty())
        top.append(QJsonObject{{QStringLiteral("serialNumber"), serialNumber}});
    // Compact output has no whitespace or line breaks between tokens.
    return QString::fromUtf8(QJsonDocument(top).toJson(QJsonDocument::Compact));
}
