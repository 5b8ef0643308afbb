#pragma once

#include <QObject>
#include <QRect>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "config/settingkeys.h"
#include "core/hostcommand.h"
#include "core/hostmode.h"
#include "core/outputoptions.h"
#include "core/qveltradatadoctor.h"
#include "core/qveltradatapatient.h"

// The settings store: persistent settings (per user or shared by all users), the
// profile file "KRIX.INI" and the run values of the last command object. One
// object per process, created on first use by instance(); GUI thread only.
//
// Host modes: 0 normal, 1 imaging, 2 TWAIN. Head modes: 0 dental, 100 veterinary,
// 110 dog, 111 cat, 112 rabbit.
class QVeltraNEV5UParameters : public QObject
{
    Q_OBJECT
public:
    enum HostMode { NormalHost = HostModes::Normal, ImagingHost = HostModes::Imaging, TwainHost = HostModes::Twain };

    static QVeltraNEV5UParameters* instance();

    // The process uses instance(); tests make stores of their own. The settings
    // objects behind every store are process-wide.
    QVeltraNEV5UParameters();

    QSettings* settings();        // the object in use: shared or per user
    QSettings* userSettings();
    QSettings* sharedSettings();  // grants write access to its folder once per run

    // The start-up reads the settings before its window is shown and writes
    // nothing until then. From deferSharedFilePreparation() on, the shared
    // file's preparation of the run (written once to make sure it exists, its
    // folder opened to every user) waits; the values read are the same.
    // finishSharedFilePreparation() does it now, and nothing when nothing waits.
    static void deferSharedFilePreparation();
    static void finishSharedFilePreparation();
    bool isSharedConfiguration();
    void switchSharedConfiguration();

    // The settings of the key table, typed, with the table's default.
    QVariant value(Setting setting);
    bool boolValue(Setting setting);
    int intValue(Setting setting);
    QString stringValue(Setting setting);
    QStringList stringListValue(Setting setting);
    QRect rectValue(Setting setting);
    void setValue(Setting setting, const QVariant& value);
    // The table's default of a setting (some depend on the system).
    QVariant defaultValue(Setting setting);

    // The low level under the table: any group and key, the caller's default.
    QVariant value(const QString& group, const QString& key, const QVariant& defaultValue = QVariant());
    void setValue(const QString& group, const QString& key, const QVariant& value);

    // Emits changed(): a dialog calls it once its values are written, and the
    // store itself after applying a command. Whoever shows a setting takes
    // the new values then.
    void notifyChanged();
    // The file of the settings in use. When that file cannot be written (a shared
    // file in a folder the user may not write), the reason follows the name.
    QString settingsFileName();
    bool isSettingsWritable();

    QString language();
    QString savedLanguage();
    // The language the host passed with "lang", empty when none was passed.
    QString languageOverride() const { return m_languageOverride; }
    QString imagePath();
    // The folder the host's last "image_path" named, empty when none did.
    QString imagePathOverride() const;
    QString defaultImagePath();
    // The folder acquisitions go to, watched for NFO files and checked at
    // start-up: the one rule for all three. The host reads its images from
    // the folder it named and from nowhere else: when that folder has gone it
    // is made again, and when it cannot be made it is still the one used, so
    // that the failure shows instead of images going where the host never
    // looks. Without a folder from the host, the settings' choice (imagePath).
    QString imageFolder();

    QString profileFilePath();
    bool acqMultiImages();
    void setAcqMultiImages(bool on);
    // TWAIN multi-image work: the window shows how many NFO files the image
    // folder holds.
    bool showsNfoCount();

    // The output codes, from the settings and the host's output format text.
    OutputOptions outputOptions();

    // The system locale name, which decides the default of the shared
    // configuration; tests replace it (empty = the real one).
    static void setSystemLocaleNameForTests(const QString& name);
    static QString systemLocaleName();

    // Run values of the last applied command object, read directly by the other parts.
    int headMode = 0;
    int hostMode = NormalHost;
    bool restart = false;
    QString outputFormat;
    QString idPatient;
    QString idDoctor;

    QVeltraDataPatient patient;
    QVeltraDataDoctor doctor;

    // Takes over what a host's command says: the records and their
    // identifiers, the image folder, language, host and head modes, restart and
    // output format; then emits changed(). A command that is not valid
    // changes nothing.
    void applyCommand(const HostCommand& command);

signals:
    // Settings or run values have changed (see notifyChanged).
    void changed();

public slots:
    // The command object's JSON text, read (HostCommand) and applied.
    void commandLineReceived(const QString& json);

private:
    QString m_imagePathOverride;
    QString m_languageOverride;
};
