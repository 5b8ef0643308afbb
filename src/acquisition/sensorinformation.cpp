/*
 * Turns a unit's JSON answer into one sensor's SensorInformation: the entry keyed by unit and
 * sensor is picked, voltages follow the unit layout's gauges, and each text field is set only when
 * the entry names its key.
 */
#include "acquisition/sensorinformation.h"

#include "core/qveltrahelper.h"
#include "core/sensorinformationlayout.h"

#include <QJsonDocument>

namespace {

std::optional<QString> textOf(const QVeltraKeyMap& entry, const char* key)
{
    // A missing key gives nullopt; a present key gives its string, even an empty one.
    const QString name = QLatin1String(key);
    if (!entry.contains(name))
        return std::nullopt;
    return entry.value(name).toString();
}

} // namespace

QString SensorInformation::serialAsName() const
{
    // A serial that is present but empty also yields an empty name.
    if (!fpgaLayout || !serial)
        return QString();
    return *serial;
}

std::optional<SensorInformation> SensorInformation::parse(const QString& data, const QString& unit,
                                                          const QString& sensor)
{
    const QVeltraSectionMap sections = QVeltraHelper::readJson(QJsonDocument::fromJson(data.toUtf8()));
    // For unit "A" and sensor "B" the entry looked up is "A B".
    const QString key = QStringLiteral("%1 %2").arg(unit, sensor);
    if (!sections.contains(key))
        return std::nullopt;
    const QVeltraKeyMap entry = sections.value(key);

    SensorInformation info;
    info.unitName = unit;
    info.sensorName = sensor;
    info.fpgaLayout = SensorInformationLayout::usesFpgaLayout(unit);
    for (const SensorInformationLayout::Gauge& gauge : SensorInformationLayout::gauges(info.fpgaLayout))
        info.voltages.append(Voltage{gauge.title, entry.value(gauge.key).toInt(), gauge.nominal});

    info.serial = textOf(entry, "Serial");
    info.sensorSerial = textOf(entry, "SensorSerial");
    info.firmware = textOf(entry, "Firmware");
    info.technology = textOf(entry, "Technology");
    info.size = textOf(entry, "Size");
    info.shootCounter = textOf(entry, "ShootCounter");

    const QVariant generator = entry.value(QStringLiteral("Generator"));
    // Any other Generator value, or a map without Inside, leaves generatorInside as nullopt.
    if (generator.type() == QVariant::Map) {
        const QVariantMap map = generator.toMap();
        if (map.contains(QStringLiteral("Inside")))
            info.generatorInside = map.value(QStringLiteral("Inside")).toBool();
    }
    return info;
}
