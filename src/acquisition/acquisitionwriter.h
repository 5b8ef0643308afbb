#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>

#include "acquisition/gaugedisplay.h"
#include "config/settingkeys.h"
#include "core/qveltrahelper.h"

class QVeltraNEV5UParameters;

// Stores one acquisition in the image folder: the raw image (TIFF, else PNG),
// the dark image when there is one, and the acquisition text completed with
// patient, practitioner and time as the NFT sidecar (INI text in UTF-16 with a
// byte-order mark). All files share one fresh UUID as base name. The main
// window calls it from its image slot and does the rest (gauge, rebuild tool,
// next cycle) from the result.
class AcquisitionWriter
{
public:
    // What the writer needs from the settings store and the records.
    struct Context
    {
        QString imageFolder;
        QString patientId;
        QString patientName;    // "Civilite Prenom Nom"
        QString doctorId;
        QString doctorName;     // "Civilite Nom Prenom"
        int newIXOSoloValue = SettingKeys::key(Setting::NewIXOSoloValue).defaultValue.toInt();
        // With DICOM on (and only then) the sidecar also carries what the DICOM
        // object needs and the joined names above lose: the records' parts
        // (PATIENT/ and DOCTOR/ Civilite, Prenom, Prenom2, Nom, DateNaissance
        // as the records name them), PATIENT/Species for veterinary work,
        // ACQUISITION/Session (one UUID per run of the module: the object's
        // study is one per patient and session), ACQUISITION/SeriesNumber and
        // InstanceNumber (SessionNumbering) and ACQUISITION/SensorOrientation
        // (set by the caller; -1 writes none).
        bool dicom = false;
        QVeltraKeyMap dicomPatient;
        QVeltraKeyMap dicomDoctor;
        int sensorOrientation = -1;

        static Context fromSettings(QVeltraNEV5UParameters& store);
    };

    struct Result
    {
        QString baseName;
        QString imagePath;      // FileBIN, empty when the raw image could not be stored
        QString blackPath;      // FileBLACK, empty without a stored dark image
        QString nftPath;        // where the sidecar is (or would have been) written
        QVeltraSectionMap sections;
        GaugeDisplay display;
        bool imageStored = false;
        bool blackStored = false;
        bool nftWritten = false;
        QStringList errors;     // one log line each
        QStringList notes;      // log lines about the input, not failures

        // The rebuild tool has nothing to work on without the raw image and its
        // sidecar; when either is missing, neither is left in the image folder.
        bool stored() const { return imageStored && nftWritten; }
        bool startRebuild() const { return stored(); }
    };

    typedef std::function<QUuid()> UuidSource;
    typedef std::function<QDateTime()> Clock;

    explicit AcquisitionWriter(const Context& context);

    // Tests draw predictable names and times.
    void setUuidSource(UuidSource source) { m_uuidSource = std::move(source); }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    Result write(const QImage& image, const QImage& black, const QString& info) const;

    // The sidecar's bytes: byte-order mark FF FE, then the text in UTF-16LE.
    static QByteArray nftBytes(const QString& iniText);
    // The format of ACQUISITION/created.
    static QString createdText(const QDateTime& time);

    // Whether any file of an acquisition (or of the rebuild tool's outputs) in
    // the folder already carries this base name.
    static bool baseNameTaken(const QString& folder, const QString& baseName);
    // Saves as "<stem>.tif", else "<stem>.png"; the path written, or empty.
    // pixelSize (µm, 0 unknown) becomes the TIFF's resolution.
    static QString saveImage(const QImage& image, const QString& stem, QStringList& errors, double pixelSize = 0);
    // SENSOR/PixelSize of the acquisition information, 0 when unknown.
    static double pixelSize(const QVeltraSectionMap& sections);

private:
    QString chooseBaseName(QString* error) const;

    Context m_context;
    UuidSource m_uuidSource;
    Clock m_clock;
};
