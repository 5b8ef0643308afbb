/*
 * Turns a sensor type into a calibration folder path under a data root and creates that folder.
 * The type is used as a subfolder only when it passes isPlainFolderName, which in turn rejects
 * reserved device names. Anything else falls back to the parent folder, with a problem text that
 * names the folder actually used.
 */
#include "calibrationfolder.h"

#include <QDir>
#include <QStandardPaths>

namespace {

bool isReservedDeviceName(const QString& name)
{
    // Windows keeps these names for devices whatever extension follows them.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixed.contains(stem))
        return true;
    // Exactly four characters, COM or LPT followed by one digit: "LPT1" and "COM0" are reserved,
    // while "COM10" has five characters and is not.
    if (stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return stem.at(3) >= QLatin1Char('0') && stem.at(3) <= QLatin1Char('9');
    return false;
}

} // namespace

bool CalibrationFolder::isPlainFolderName(const QString& name)
{
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
        switch (c.unicode()) {
        case '/': case '\\': case '<': case '>': case ':': case '"': case '|': case '?': case '*':
            return false;
        default:
            break;
        }
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    return !isReservedDeviceName(name);
}

CalibrationFolder CalibrationFolder::prepare(const QString& sensorType, const QString& dataLocation)
{
    CalibrationFolder folder;
    const QString root = dataLocation.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        : dataLocation;
    const bool plain = isPlainFolderName(sensorType);
    const QString relative = plain ? QStringLiteral("VELTRA/KRIX/") + sensorType : QStringLiteral("VELTRA/KRIX");
    const QDir base(root);
    folder.m_path = QDir::cleanPath(base.absoluteFilePath(relative));
    // mkpath creates every missing level and returns false on failure; the path is set whether or
    // not creation succeeded.
    folder.m_created = base.mkpath(relative);
    if (plain)
        return folder;

    const QString where = QDir::toNativeSeparators(folder.m_path);
    if (sensorType.isEmpty()) {
        folder.m_problem = QStringLiteral("The acquisition names no sensor type; the calibration folder is %1.")
                               .arg(where);
    } else {
        // The text comes from outside: keep the log line short.
        QString shown = sensorType.left(64);
        if (shown.size() < sensorType.size())
            shown += QStringLiteral("...");
        folder.m_problem = QStringLiteral("The sensor type \"%1\" is not a plain folder name; the calibration "
                                          "folder is %2.")
                               .arg(shown, where);
    }
    return folder;
}
