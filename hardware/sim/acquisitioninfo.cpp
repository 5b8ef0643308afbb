/*
 * Builds the INI text sent with each simulated image from an AcquisitionInfo. It writes four fixed
 * sections (SENSOR, ACQUISITION, INSIDE_SETTINGS and INSIDE_MEASURED), then a SENSOR_PARAMETERS
 * section only when parameters were pushed. The sensor name and parameter values pass through
 * cleanValue, and parameter keys pass through cleanKey, before they are written.
 */
#include "acquisitioninfo.h"

#include <QRegularExpression>

namespace {

// Parameter names and values come from outside the library; keep each on one
// line and keep names from opening a section or splitting at "=".
QString cleanValue(QString text)
{
    // Each run of CR and LF characters becomes a single space, so "a\r\nb" becomes "a b" and the
    // value stays on one line.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    return text.replace(lineBreaks, QStringLiteral(" "));
}

QString cleanKey(const QString& key)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    // Every character outside letters, digits, underscore, dot and dash becomes an underscore, so
    // "Gain[1]=x" becomes "Gain_1__x". An empty key stays empty.
    return QString(key).replace(unsafe, QStringLiteral("_"));
}

} // namespace

QString acquisitionInfoText(const AcquisitionInfo& info)
{
    QString text;
    // Every line ends in CRLF, section headers included.
    auto section = [&text](const char* name) { text += QStringLiteral("[%1]\r\n").arg(QLatin1String(name)); };
    auto entry = [&text](const QString& key, const QString& value) { text += key + QLatin1Char('=') + value + QStringLiteral("\r\n"); };
    auto number = [&entry](const char* key, qint64 value) { entry(QLatin1String(key), QString::number(value)); };

    section("SENSOR");
    entry(QStringLiteral("Inside"), info.doseMode ? QStringLiteral("yes") : QStringLiteral("no"));
    entry(QStringLiteral("Type"), info.sensorType);
    entry(QStringLiteral("Name"), cleanValue(info.sensorName));
    entry(QStringLiteral("Serial"), info.serial);
    entry(QStringLiteral("Firmware"), info.firmware);
    number("Width", info.width);
    number("Height", info.height);
    number("PixelSize", info.pixelSizeMicrons);
    entry(QStringLiteral("Simulated"), QStringLiteral("yes"));

    section("ACQUISITION");
    number("Energy", info.energy);
    entry(QStringLiteral("Resolution"), info.lowResolution ? QStringLiteral("low") : QStringLiteral("full"));
    number("ShootCounter", info.shootCounter);

    section("INSIDE_SETTINGS");
    number("TimeSet", info.timeSet);

    section("INSIDE_MEASURED");
    // DAP is written only in dose mode, while TimeDone is written in both modes.
    if (info.doseMode)
        number("DAP", info.dap);
    number("TimeDone", info.timeDone);

    if (!info.parameters.isEmpty()) {
        section("SENSOR_PARAMETERS");
        for (auto it = info.parameters.cbegin(); it != info.parameters.cend(); ++it) {
            const QString key = cleanKey(it.key());
            // Only an empty original name gives an empty key here, and that entry is skipped.
            // Entries come out in QVariantMap key order.
            if (!key.isEmpty())
                entry(key, cleanValue(it.value().toString()));
        }
    }
    return text;
}
