#include "core/flatfield.h"

#include <QFileInfo>
#include <QDir>
#include <QSettings>

// In the core library, apart from the rest of the calibration: the rebuild tool
// names the record of the calibration it applies and links Qt Core alone.
QString FlatFieldCalibration::recordText(const QString& calibrationFile)
{
    const QString recordPath = QFileInfo(calibrationFile).absoluteDir().filePath(QStringLiteral("ffc.ini"));
    if (!QFileInfo(recordPath).isFile())
        return QString();
    QSettings record(recordPath, QSettings::IniFormat);
    record.beginGroup(QStringLiteral("FLATFIELD"));
    return QStringLiteral("made %1 from %2 exposures and %3 dark images")
        .arg(record.value(QStringLiteral("Created")).toString())
        .arg(record.value(QStringLiteral("Exposures")).toInt())
        .arg(record.value(QStringLiteral("Darks")).toInt());
}
