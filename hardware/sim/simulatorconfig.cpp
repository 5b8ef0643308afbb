/*
 * Turns an INI file into a SimulatorConfig and never fails. load() picks the path; fromFile()
 * checks that the file exists, can be read and is small enough; fromText() walks the lines and
 * tracks the current section; apply() matches each [Simulator] key against tables of integer and
 * boolean settings or a few special keys. A file, line or value that is refused leaves the
 * default, or the value an earlier line set, in place and adds one readable line to warnings, so
 * the caller always gets a usable configuration plus a list to show.
 */
#include "simulatorconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Large enough for any sensible file; a bigger one is not a configuration.
constexpr qint64 kMaxConfigBytes = 64 * 1024;

QString describe(const QString& where, const QString& key, const QString& value, const QString& problem,
                 const QString& fallback)
{
    return QStringLiteral("Simulator configuration %1: %2=%3 %4; using %5")
        .arg(where, key, value, problem, fallback);
}

// Whole number in [min, max]. On failure returns false and sets problem.
bool parseInt(const QString& value, qint64 min, qint64 max, int& out, QString& problem)
{
    bool ok = false;
    // Parsing into qint64 first lets a value such as 5000000000 be reported as out of range
    // instead of overflowing int. out is written only on success, so the caller's current value
    // survives a failure.
    const qint64 n = value.toLongLong(&ok);
    if (!ok) {
        problem = QStringLiteral("is not a whole number");
        return false;
    }
    // Negatives get their own message only when the range has none; with min 0, "-5" reads "is
    // negative" rather than "is outside 0 to 16".
    if (n < 0 && min >= 0) {
        problem = QStringLiteral("is negative");
        return false;
    }
    if (n < min || n > max) {
        problem = QStringLiteral("is outside %1 to %2").arg(min).arg(max);
        return false;
    }
    out = int(n);
    return true;
}

bool parseBool(const QString& value, bool& out, QString& problem)
{
    // Matching ignores case, so "Yes", "ON" and "1" give true and "Off" and "0" give false.
    // Anything else leaves out untouched, and the warning can quote the value that is kept.
    const QString v = value.toLower();
    if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("on")) {
        out = true;
        return true;
    }
    if (v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("off")) {
        out = false;
        return true;
    }
    problem = QStringLiteral("is neither 0 nor 1");
    return false;
}

} // namespace

QString SimulatorConfig::configFilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("KRIX_SIM_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(libraryFolder()).filePath(QStringLiteral("VeltraXRayHardware.ini"));
}

QString SimulatorConfig::libraryFolder()
{
    // KRIX loads its driver from the folder it runs from, or from lib/krix
    // beside its bin folder when installed; finding the library's own file
    // would need a call per OS.
    const QDir application(QCoreApplication::applicationDirPath());
    const QString installed = application.filePath(QStringLiteral("../lib/krix"));
    // The installed layout is chosen only when all three tests hold: no library beside the
    // executable, the executable's folder is named bin, and ../lib/krix holds the library.
    // cleanPath turns "<prefix>/bin/../lib/krix" into "<prefix>/lib/krix".
    if (!application.exists(QStringLiteral(VELTRAXRAY_LIBRARY_FILE)) && application.dirName() == QLatin1String("bin")
        && QDir(installed).exists(QStringLiteral(VELTRAXRAY_LIBRARY_FILE)))
        return QDir::cleanPath(installed);
    return application.absolutePath();
}

SimulatorConfig SimulatorConfig::load()
{
    // mustExist is true only when the path came from KRIX_SIM_CONFIG, so a missing default file
    // quietly yields the defaults.
    return fromFile(configFilePath(), !qEnvironmentVariable("KRIX_SIM_CONFIG").isEmpty());
}

SimulatorConfig SimulatorConfig::fromFile(const QString& path, bool mustExist)
{
    QFile file(path);
    if (!file.exists()) {
        SimulatorConfig config;
        if (mustExist)
            config.warnings << QStringLiteral("Simulator configuration %1 does not exist; using the defaults").arg(path);
        return config;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        SimulatorConfig config;
        config.warnings << QStringLiteral("Simulator configuration %1 cannot be read (%2); using the defaults")
                               .arg(path, file.errorString());
        return config;
    }
    // Reading one byte past the limit spots an oversized file without loading all of it. A 65
    // 537-byte file is refused; one of exactly 65 536 bytes is accepted.
    const QByteArray bytes = file.read(kMaxConfigBytes + 1);
    if (bytes.size() > kMaxConfigBytes) {
        SimulatorConfig config;
        config.warnings << QStringLiteral("Simulator configuration %1 is larger than %2 bytes; using the defaults")
                               .arg(path)
                               .arg(kMaxConfigBytes);
        return config;
    }
    // Relative file settings are resolved against the configuration file's own folder. source is
    // set only here, so it stays empty whenever the defaults were used.
    SimulatorConfig config = fromText(QString::fromUtf8(bytes), path, QFileInfo(path).absolutePath());
    config.source = path;
    return config;
}

SimulatorConfig SimulatorConfig::fromText(const QString& text, const QString& origin, const QString& baseDir)
{
    SimulatorConfig config;
    QString section;
    // All three line-end conventions split correctly. Warnings number lines as i + 1, and blank
    // and comment lines are counted too.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i).trimmed();
        // A UTF-8 byte order mark survives fromUtf8 as U+FEFF at the start of the first line;
        // dropping it keeps a "[Simulator]" header there recognisable.
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const QString where = QStringLiteral("%1, line %2").arg(origin).arg(i + 1);
        if (line.startsWith(QLatin1Char('['))) {
            // A broken header clears the section, so each key line after it draws an "outside
            // [Simulator]" warning instead of being applied to the earlier section.
            if (!line.endsWith(QLatin1Char(']'))) {
                config.warnings << QStringLiteral("Simulator configuration %1: malformed section header %2").arg(where, line);
                section = QString();
                continue;
            }
            section = line.mid(1, line.size() - 2).trimmed();
            // Keys under any other section are later dropped without a warning each, since their
            // header has already drawn one.
            if (section.compare(QLatin1String("Simulator"), Qt::CaseInsensitive) != 0)
                config.warnings << QStringLiteral("Simulator configuration %1: unknown section [%2] is ignored").arg(where, section);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // eq is -1 when there is no '=' and 0 when the key is empty ("=5"); both are refused. Only
        // the first '=' splits the line, so a value may itself hold '='.
        if (eq <= 0) {
            config.warnings << QStringLiteral("Simulator configuration %1: %2 is not a key=value line").arg(where, line);
            continue;
        }
        if (section.compare(QLatin1String("Simulator"), Qt::CaseInsensitive) != 0) {
            if (section.isEmpty())
                config.warnings << QStringLiteral("Simulator configuration %1: %2 is outside [Simulator] and is ignored")
                                       .arg(where, line.left(eq).trimmed());
            continue;
        }
        config.apply(line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), where, baseDir);
    }
    return config;
}

void SimulatorConfig::apply(const QString& key, const QString& value, const QString& where, const QString& baseDir)
{
    const QString k = key.toLower();
    QString problem;

    struct IntKey {
        const char* name;
        int* target;
        qint64 min;
        qint64 max;
    };
    // Each entry binds a key to its field and its inclusive range. The first match handles the key
    // and returns, whether or not the value was accepted. A later line for the same key overrides
    // an earlier one.
    const IntKey intKeys[] = {
        {"ExposeDelayMs", &exposeDelayMs, 0, 3600000},
        {"StepDelayMs", &stepDelayMs, 0, 60000},
        {"Units", &units, 0, 16},
        {"SensorsPerUnit", &sensorsPerUnit, 0, 8},
        {"ImageWidth", &imageWidth, kMinImageSide, kMaxImageSide},
        {"ImageHeight", &imageHeight, kMinImageSide, kMaxImageSide},
        {"ErrorAfterImages", &errorAfterImages, 0, 1000000},
        {"MaxImages", &maxImages, 0, 1000000},
        {"FlatFieldLevel", &flatFieldLevel, 0, 65535},
    };
    for (const IntKey& entry : intKeys) {
        if (key.compare(QLatin1String(entry.name), Qt::CaseInsensitive) != 0)
            continue;
        // The fallback quoted is the field's current value: the default, or what an earlier valid
        // line for this key set.
        if (!parseInt(value, entry.min, entry.max, *entry.target, problem))
            warnings << describe(where, key, value, problem, QString::number(*entry.target));
        return;
    }

    struct BoolKey {
        const char* name;
        bool* target;
    };
    const BoolKey boolKeys[] = {
        {"WorkerThread", &workerThread},
        {"RejectRequests", &rejectRequests},
        {"NoHardware", &noHardware},
        {"DarkImage", &darkImage},
        {"FlatField", &flatField},
    };
    for (const BoolKey& entry : boolKeys) {
        if (key.compare(QLatin1String(entry.name), Qt::CaseInsensitive) != 0)
            continue;
        if (!parseBool(value, *entry.target, problem))
            warnings << describe(where, key, value, problem, *entry.target ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }

    // Only "dose" and "exposure", in any case, are accepted; anything else keeps the current mode
    // and names it in the warning.
    if (k == QLatin1String("mode")) {
        if (value.compare(QLatin1String("dose"), Qt::CaseInsensitive) == 0)
            mode = Mode::Dose;
        else if (value.compare(QLatin1String("exposure"), Qt::CaseInsensitive) == 0)
            mode = Mode::Exposure;
        else
            warnings << describe(where, key, value, QStringLiteral("is neither dose nor exposure"),
                                 mode == Mode::Dose ? QStringLiteral("dose") : QStringLiteral("exposure"));
        return;
    }
    if (k == QLatin1String("triggerfile")) {
        // Empty switches the trigger off; a relative name is taken beside the
        // configuration file, not in whatever folder KRIX was started from.
        triggerFile = value.isEmpty() ? QString() : QDir(baseDir).absoluteFilePath(value);
        return;
    }
    if (k == QLatin1String("emittimesfile")) {
        // Taken beside the configuration file when relative, as TriggerFile.
        emitTimesFile = value.isEmpty() ? QString() : QDir(baseDir).absoluteFilePath(value);
        return;
    }
    if (k == QLatin1String("unitname")) {
        // The name ends up in ignore entries ("name]-[library") and in JSON keys.
        static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
        // A refused value keeps the previous unitName. The length limit counts UTF-16 code units,
        // and the control test covers U+0000 to U+001F and U+007F.
        if (value.isEmpty() || value.size() > 64 || value.contains(QLatin1String("]-[")) || value.contains(control))
            warnings << describe(where, key, value, QStringLiteral("is empty, too long or holds \"]-[\" or control characters"),
                                 unitName);
        else
            unitName = value;
        return;
    }
    if (k == QLatin1String("sensortype")) {
        // KRIX names a calibration folder after it: keep it a plain file name.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,31}$"));
        if (!plain.match(value).hasMatch())
            warnings << describe(where, key, value, QStringLiteral("is not a plain name (letters, digits, . _ -)"), sensorType);
        else
            sensorType = value;
        return;
    }
    warnings << QStringLiteral("Simulator configuration %1: unknown key %2 is ignored").arg(where, key);
}
