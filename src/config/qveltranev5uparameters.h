#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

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
    bool isSharedConfiguration();
    void switchSharedConfiguration();

    QVariant value(const QString& group, const QString& key, const QVariant& defaultValue = QVariant());
    void setValue(const QString& group, const QString& key, const QVariant& value);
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

    QString profileFilePath();
    bool acqMultiImages();
    void setAcqMultiImages(bool on);

    // Output codes and filter values, from the settings and the host's output
    // format text.
    OutputOptions outputOptions();
    int outputBinFormat() { return outputOptions().binFormat(); }
    int outputRawFormat() { return outputOptions().rawFormat(); }
    int output8BitFormat() { return outputOptions().eightBitFormat(); }
    int output16BitFormat() { return outputOptions().sixteenBitFormat(); }
    int outputNfoFormat() { return outputOptions().nfoFormat(); }
    int filterGamma() { return outputOptions().gamma(); }
    int filterBrightness() { return outputOptions().brightness(); }
    int filterContrast() { return outputOptions().contrast(); }
    int filterLevel() { return outputOptions().filterLevel(); }
    int newIXOSoloValue() { return outputOptions().newIXOSoloValue(); }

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

public slots:
    void commandLineReceived(const QString& json);

private:
    QString m_imagePathOverride;
    QString m_languageOverride;
};
