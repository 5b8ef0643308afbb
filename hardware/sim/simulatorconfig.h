#pragma once

#include <QString>
#include <QStringList>

// Settings of the simulated sensor, read from section [Simulator] of an INI
// file. Reading never fails: a key it does not know, or a value it cannot use,
// leaves the default in place and adds a line to warnings(), which the library
// shows on the first unit's log (or on stderr when there is no unit).
class SimulatorConfig
{
public:
    enum class Mode { Dose, Exposure };

    static constexpr int kMaxImageSide = 8192;
    static constexpr int kMinImageSide = 16;

    // The folder the library sits in: the one KRIX runs from, or <prefix>/lib/krix
    // when KRIX runs installed from <prefix>/bin.
    static QString libraryFolder();
    // "VeltraXRayHardware.ini" in the library's folder, or the file that
    // KRIX_SIM_CONFIG names.
    static QString configFilePath();
    // Reads configFilePath(). A missing default file is not worth a warning; a
    // missing file named by the environment is.
    static SimulatorConfig load();
    // Reads one file; origin is the name warnings use.
    static SimulatorConfig fromFile(const QString& path, bool mustExist);
    // Parses INI text. baseDir resolves a relative TriggerFile.
    static SimulatorConfig fromText(const QString& text, const QString& origin, const QString& baseDir);

    int exposeDelayMs = 3000;
    int stepDelayMs = 150;
    int units = 1;
    int sensorsPerUnit = 1;
    int imageWidth = 1500;
    int imageHeight = 2000;
    Mode mode = Mode::Dose;
    bool workerThread = false;
    int errorAfterImages = 0;
    bool rejectRequests = false;
    bool noHardware = false;
    bool darkImage = true;
    // Flat-field mode: every exposure is uniform (no object) at this level in
    // counts above the dark, seen through the sensor's own fixed gain pattern.
    bool flatField = false;
    int flatFieldLevel = 24000;
    int maxImages = 0;
    QString triggerFile;
    // When set, each image's moment of delivery (CLOCK_MONOTONIC in ns, the
    // instant before the unit hands it on) is appended to this file as a line,
    // so that a benchmark can time what follows from the unit's own signal.
    QString emitTimesFile;
    QString unitName = QStringLiteral("VELTRA Simulator");
    QString sensorType = QStringLiteral("KRX-S2");

    // Where the values came from, for the unit's greeting; empty for defaults.
    QString source;
    QStringList warnings;

private:
    void apply(const QString& key, const QString& value, const QString& where, const QString& baseDir);
};
