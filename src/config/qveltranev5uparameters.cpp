#include "qveltranev5uparameters.h"

#include "core/hostcommand.h"
#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace {

const QString kOrganisation = QStringLiteral("VELTRA");
const QString kApplication = QStringLiteral("KRIX");
const QString kServiceGroup = QStringLiteral("Service/");

QString& localeOverride()
{
    static QString name;
    return name;
}

struct SharedSettings {
    QSettings settings{QSettings::IniFormat, QSettings::SystemScope, kOrganisation, kApplication};
    bool granted = false;
    // The start-up's window is not shown yet: the file is read, not written.
    bool deferred = false;
};

SharedSettings& shared()
{
    static SharedSettings s;
    return s;
}

// QSettings only says whether it can write once the file's folder exists, and
// would create it on its first sync anyway. Its status() is no help here: a
// per-user store also reads the system-wide file and reports that file's errors.
bool checkWritable(QSettings* settings)
{
    QDir().mkpath(QFileInfo(settings->fileName()).absolutePath());
    return settings->isWritable();
}

void warnReadOnly(QSettings* settings)
{
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    qWarning("The settings file %s cannot be written: changes made in this run are not kept. "
             "An administrator must make its folder writable for the users of this computer "
             "(see the README, \"Shared configuration\"), or the configuration must be switched "
             "to per-user settings.",
             qPrintable(QDir::toNativeSeparators(settings->fileName())));
}

} // namespace

QVeltraNEV5UParameters::QVeltraNEV5UParameters() : QObject(nullptr) {}

QVeltraNEV5UParameters* QVeltraNEV5UParameters::instance()
{
    // Lives until the process ends, like the settings objects it uses.
    static QVeltraNEV5UParameters* store = new QVeltraNEV5UParameters;
    return store;
}

void QVeltraNEV5UParameters::setSystemLocaleNameForTests(const QString& name)
{
    localeOverride() = name;
}

QString QVeltraNEV5UParameters::systemLocaleName()
{
    return localeOverride().isEmpty() ? QLocale::system().name() : localeOverride();
}

QSettings* QVeltraNEV5UParameters::userSettings()
{
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    return &settings;
}

QSettings* QVeltraNEV5UParameters::sharedSettings()
{
    SharedSettings& s = shared();
    if (s.granted || s.deferred)
        return &s.settings;

    // Once per run: make sure the file exists, then open its folder to every user
    // of the computer so that whoever starts the module next can write it.
    s.settings.setValue(QStringLiteral("Done"), 0);
    s.settings.sync();
    if (!checkWritable(&s.settings))
        warnReadOnly(&s.settings);
    Platform::grantSharedFolderAccess(QFileInfo(s.settings.fileName()).canonicalPath());
    if (s.settings.value(QStringLiteral("Done"), 0).toInt() == 0)
        s.settings.setValue(QStringLiteral("Done"), 1);
    s.granted = true;
    return &s.settings;
}

void QVeltraNEV5UParameters::deferSharedFilePreparation()
{
    if (!shared().granted)
        shared().deferred = true;
}

void QVeltraNEV5UParameters::finishSharedFilePreparation()
{
    SharedSettings& s = shared();
    if (!s.deferred)
        return;
    s.deferred = false;
    instance()->sharedSettings();
}

bool QVeltraNEV5UParameters::isSharedConfiguration()
{
    const int defaultValue = systemLocaleName().compare(QLatin1String("en_US"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    return sharedSettings()->value(QStringLiteral("SharedConfiguration"), defaultValue).toInt() != 0;
}

QSettings* QVeltraNEV5UParameters::settings()
{
    return isSharedConfiguration() ? sharedSettings() : userSettings();
}

void QVeltraNEV5UParameters::switchSharedConfiguration()
{
    // Both files are written below: the shared one is prepared first.
    finishSharedFilePreparation();
    const bool toShared = !isSharedConfiguration();
    QSettings* from = toShared ? userSettings() : sharedSettings();
    QSettings* to = toShared ? sharedSettings() : userSettings();
    from->sync();
    to->sync();

    // Read the files themselves: a per-user store also shows the shared file's keys
    // (Qt's fallbacks), and those would be gone once the shared file is cleared.
    // The service entries (the password hash) belong to the computer, not to a
    // configuration: they are neither copied nor cleared.
    auto ownValues = [](const QString& fileName, bool service) {
        QSettings file(fileName, QSettings::IniFormat);
        QList<QPair<QString, QVariant>> values;
        for (const QString& key : file.allKeys()) {
            if (key.startsWith(kServiceGroup) == service)
                values.append({key, file.value(key)});
        }
        return values;
    };
    const auto copied = ownValues(from->fileName(), false);
    const auto kept = ownValues(to->fileName(), true);

    to->clear();
    for (const auto& entry : kept)
        to->setValue(entry.first, entry.second);
    for (const auto& entry : copied)
        to->setValue(entry.first, entry.second);
    userSettings()->setValue(QStringLiteral("SharedConfiguration"), toShared ? 1 : 0);
    sharedSettings()->setValue(QStringLiteral("SharedConfiguration"), toShared ? 1 : 0);
    userSettings()->sync();
    sharedSettings()->sync();
    if (!checkWritable(to))
        warnReadOnly(to);
    emit changed();
}

QVariant QVeltraNEV5UParameters::value(const QString& group, const QString& key, const QVariant& defaultValue)
{
    return settings()->value(QStringLiteral("%1/%2").arg(group, key), defaultValue);
}

void QVeltraNEV5UParameters::setValue(const QString& group, const QString& key, const QVariant& value)
{
    QSettings* s = settings();
    s->setValue(QStringLiteral("%1/%2").arg(group, key), value);
    if (!checkWritable(s))
        warnReadOnly(s);
}

QVariant QVeltraNEV5UParameters::defaultValue(Setting setting)
{
    const SettingKey& key = SettingKeys::key(setting);
    switch (key.defaultKind) {
    case SettingKey::Default::SystemLocaleName:
        return systemLocaleName();
    case SettingKey::Default::DocumentsImageFolder:
        return defaultImagePath();
    case SettingKey::Default::Fixed:
        break;
    }
    return key.defaultValue;
}

QVariant QVeltraNEV5UParameters::value(Setting setting)
{
    const SettingKey& key = SettingKeys::key(setting);
    return settings()->value(key.path(), defaultValue(setting));
}

bool QVeltraNEV5UParameters::boolValue(Setting setting)
{
    Q_ASSERT(SettingKeys::key(setting).type == QMetaType::Bool);
    return value(setting).toBool();
}

int QVeltraNEV5UParameters::intValue(Setting setting)
{
    Q_ASSERT(SettingKeys::key(setting).type == QMetaType::Int);
    // A text that is no number reads as 0, as Qt's conversions have it.
    return value(setting).toInt();
}

QString QVeltraNEV5UParameters::stringValue(Setting setting)
{
    Q_ASSERT(SettingKeys::key(setting).type == QMetaType::QString);
    return value(setting).toString();
}

QStringList QVeltraNEV5UParameters::stringListValue(Setting setting)
{
    Q_ASSERT(SettingKeys::key(setting).type == QMetaType::QStringList);
    return value(setting).toStringList();
}

QRect QVeltraNEV5UParameters::rectValue(Setting setting)
{
    Q_ASSERT(SettingKeys::key(setting).type == QMetaType::QRect);
    return value(setting).toRect();
}

void QVeltraNEV5UParameters::setValue(Setting setting, const QVariant& value)
{
    const SettingKey& key = SettingKeys::key(setting);
    setValue(QLatin1String(key.group), QLatin1String(key.key), value);
}

void QVeltraNEV5UParameters::notifyChanged()
{
    emit changed();
}

bool QVeltraNEV5UParameters::isSettingsWritable()
{
    return checkWritable(settings());
}

QString QVeltraNEV5UParameters::settingsFileName()
{
    QSettings* s = settings();
    const QString name = s->fileName();
    if (checkWritable(s))
        return name;
    return QStringLiteral("%1 (read-only: this user may not write its folder; settings changes are not kept)")
        .arg(name);
}

QString QVeltraNEV5UParameters::imagePathOverride() const
{
    return m_imagePathOverride;
}

QString QVeltraNEV5UParameters::language()
{
    if (!m_languageOverride.isEmpty())
        return m_languageOverride;
    const QString saved = stringValue(Setting::Language);
    return saved.isEmpty() ? systemLocaleName() : saved;
}

QString QVeltraNEV5UParameters::savedLanguage()
{
    return stringValue(Setting::Language);
}

QString QVeltraNEV5UParameters::defaultImagePath()
{
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    for (const QString& sub : {kOrganisation, kApplication}) {
        if (!dir.cd(sub)) {
            dir.mkdir(sub);
            dir.cd(sub);
        }
    }
    return dir.absolutePath();
}

QString QVeltraNEV5UParameters::imagePath()
{
    if (!m_imagePathOverride.isEmpty() && QFileInfo(m_imagePathOverride).isDir())
        return m_imagePathOverride;
    const QString stored = stringValue(Setting::ImagePath);
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return defaultImagePath();
}

QString QVeltraNEV5UParameters::imageFolder()
{
    const QString host = imagePathOverride();
    if (host.isEmpty())
        return imagePath();
    if (!QFileInfo(host).isDir())
        QDir().mkpath(host);
    return host;
}

QString QVeltraNEV5UParameters::profileFilePath()
{
    const QString base = Platform::localAppDataFolder();
    if (base.isEmpty())
        return QString();
    QDir dir(base);
    dir.mkpath(kApplication);
    return dir.filePath(kApplication + QStringLiteral("/KRIX.INI"));
}

bool QVeltraNEV5UParameters::acqMultiImages()
{
    return Platform::profileInt(profileFilePath(), QStringLiteral("TWAIN"), QStringLiteral("AcqMultiImages"), 0) != 0;
}

void QVeltraNEV5UParameters::setAcqMultiImages(bool on)
{
    Platform::writeProfileString(profileFilePath(), QStringLiteral("TWAIN"), QStringLiteral("AcqMultiImages"),
                                 on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool QVeltraNEV5UParameters::showsNfoCount()
{
    return hostMode == TwainHost && acqMultiImages();
}

OutputOptions QVeltraNEV5UParameters::outputOptions()
{
    return OutputOptions(outputFormat, {intValue(Setting::OutputBin), intValue(Setting::OutputRaw),
                                        intValue(Setting::Output8Bit), intValue(Setting::Output16Bit),
                                        intValue(Setting::OutputNfo)});
}

void QVeltraNEV5UParameters::commandLineReceived(const QString& json)
{
    applyCommand(HostCommand::parse(json));
}

void QVeltraNEV5UParameters::applyCommand(const HostCommand& command)
{
    if (!command.valid)
        return;
    // A parameter file refused or mended on the way is said in the log.
    ParameterFile::reportNote(command);

    // The records and their identifiers: a command naming another person
    // replaces record and identifier together, so that no image is filed
    // with one person's identifier and another's name.
    patient.applyCommand(command.patient, idPatient);
    doctor.applyCommand(command.practitioner, idDoctor);

    if (command.imageFolder) {
        const QString& path = *command.imageFolder;
        // The host reads the images from the folder it named and nowhere
        // else: a folder that cannot be made is still the one in use, so
        // that its failure shows (imageFolder) rather than images going to
        // the previous patient's folder or to the documents folder.
        if (!path.isEmpty()) {
            QDir().mkpath(path);
            m_imagePathOverride = QFileInfo(path).absoluteFilePath();
        }
    }

    if (command.language) {
        m_languageOverride = *command.language;
        QVeltraHelper::installTranslators(kApplication, m_languageOverride);
    }

    if (command.hostMode)
        hostMode = *command.hostMode;
    if (command.headMode)
        headMode = *command.headMode;
    restart = command.restart;

    if (command.imageFolder && hostMode != NormalHost)
        m_imagePathOverride = *command.imageFolder;
    if (command.outputFormat && hostMode != NormalHost)
        outputFormat = *command.outputFormat;

    emit changed();
}
