#pragma once

#include <QString>

// The folder the rebuild tool keeps a sensor's calibration in:
// "VELTRA/KRIX/<sensor type>" in the user's generic data location.
//
// The sensor type comes from the driver's acquisition text or from a dropped
// sidecar, so it is taken only when it is a plain folder name that every file
// system the module runs on accepts. Anything else ("..", "a/b", an absolute
// path, an empty text, a name Windows refuses) falls back to "VELTRA/KRIX"
// itself and is reported, so that a sidecar can never make us create folders
// elsewhere.
class CalibrationFolder
{
public:
    // Prepares the folder for sensorType under dataLocation (empty: the user's
    // generic data location), creating each missing level.
    static CalibrationFolder prepare(const QString& sensorType, const QString& dataLocation = QString());

    // A single folder name: no separators, not "." or "..", no control
    // characters, none of <>:"|?*, no trailing dot or blank, not a reserved
    // device name (CON, NUL, COM1, ...), at most 255 characters.
    static bool isPlainFolderName(const QString& name);

    QString path() const { return m_path; }
    bool created() const { return m_created; }
    // Why the sensor type was not used, for the log; empty when it was.
    QString problem() const { return m_problem; }

private:
    QString m_path;
    bool m_created = false;
    QString m_problem;
};
