#include "acquisitionwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QtEndian>

#include "acquisition/sessionnumbering.h"
#include "acquisition/setjournal.h"
#include "acquisition/tiffwriter.h"
#include "core/imagescale.h"
#include "core/rebuildarguments.h"
#include "core/sidecarkeys.h"
#include "config/qveltranev5uparameters.h"
#include "core/validtext.h"
#include "platform/safefile.h"

namespace {

QString tr(const char* text, const char* disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("AcquisitionWriter", text, disambiguation, n);
}

// Values we put into the sidecar come from the host's command line; a line
// break in a name would start a new key or section of the INI text.
QString singleLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// Every suffix that the module or the rebuild tool gives the files of one
// acquisition. A fresh random UUID never collides in practice; the check is there
// so that nothing of an earlier acquisition is ever overwritten. Testing these
// names one by one keeps the cost independent of the folder, which may hold a
// hundred thousand images.
const QStringList& ownSuffixes()
{
    static const QStringList suffixes = {
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("png"), QStringLiteral("bmp"),
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("raw"), QStringLiteral("nft"),
        QStringLiteral("nfo"), QStringLiteral("xml"), QStringLiteral("json")};
    return suffixes;
}

// A folder of that name does not hold the name: writing over it fails and is
// handled like any other failed write.
bool occupied(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() || (info.exists() && !info.isDir());
}

constexpr int kMaxDraws = 64;

} // namespace

AcquisitionWriter::Context AcquisitionWriter::Context::fromSettings(QVeltraNEV5UParameters& store)
{
    Context c;
    c.imageFolder = store.imageFolder();
    c.patientId = store.idPatient;
    c.doctorId = store.idDoctor;
    c.patientName = store.patient.nfoName();
    c.doctorName = store.doctor.nfoName(store.idDoctor);
    c.newIXOSoloValue = store.intValue(Setting::NewIXOSoloValue);
    c.dicom = store.boolValue(Setting::DicomEnabled);
    if (c.dicom) {
        for (QLatin1String key : {Sidecar::Civilite, Sidecar::Prenom, Sidecar::Prenom2, Sidecar::Nom,
                                  Sidecar::DateNaissance})
            c.dicomPatient.insert(key, store.patient.field(Sidecar::Patient, key));
        for (QLatin1String key : {Sidecar::Civilite, Sidecar::Prenom, Sidecar::Nom})
            c.dicomDoctor.insert(key, store.doctor.field(store.idDoctor, key));
        const int head = store.headMode;
        if (head >= 100)
            c.dicomPatient.insert(Sidecar::Species, head == 110 ? QStringLiteral("dog")
                                      : head == 111 ? QStringLiteral("cat")
                                      : head == 112 ? QStringLiteral("rabbit") : QStringLiteral("animal"));
    }
    return c;
}

AcquisitionWriter::AcquisitionWriter(const Context& context)
    : m_context(context)
    , m_uuidSource([] { return QUuid::createUuid(); })
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

QString AcquisitionWriter::createdText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QByteArray AcquisitionWriter::nftBytes(const QString& iniText)
{
    QByteArray bytes(2 + 2 * iniText.size(), Qt::Uninitialized);
    bytes[0] = char(0xFF);
    bytes[1] = char(0xFE);
    qToLittleEndian<quint16>(iniText.utf16(), iniText.size(), bytes.data() + 2);
    return bytes;
}

bool AcquisitionWriter::baseNameTaken(const QString& folderPath, const QString& baseName)
{
    const QDir folder(folderPath);
    for (const QString& suffix : ownSuffixes()) {
        if (occupied(folder.filePath(baseName + QLatin1Char('.') + suffix))
            || occupied(folder.filePath(baseName + QLatin1Char('.') + suffix.toUpper())))
            return true;
    }
    return occupied(folder.filePath(baseName + QLatin1String("_blk.tif")))
        || occupied(folder.filePath(baseName + QLatin1String("_blk.png")));
}

QString AcquisitionWriter::chooseBaseName(QString* error) const
{
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const QString name = m_uuidSource().toString(QUuid::WithoutBraces).toLower();
        if (!baseNameTaken(m_context.imageFolder, name))
            return name;
    }
    *error = tr("No free file name could be found in the image folder %1.")
                 .arg(QDir::toNativeSeparators(m_context.imageFolder));
    return QString();
}

double AcquisitionWriter::pixelSize(const QVeltraSectionMap& sections)
{
    return ImageScale::pixelSizeFromText(sections.value(Sidecar::Sensor).value(Sidecar::PixelSize).toString());
}

QString AcquisitionWriter::saveImage(const QImage& image, const QString& stem, QStringList& errors, double pixelSize)
{
    // Both writers leave nothing under the final name when they fail. The folder
    // is synced once, with the sidecar that is written after the images.
    const QString tiffPath = stem + QLatin1String(".tif");
    QString tiffReason;
    if (TiffWriter::write(image, tiffPath, &tiffReason, false, pixelSize))
        return tiffPath;

    const QString pngPath = stem + QLatin1String(".png");
    SafeFile file(pngPath);
    file.setFolderSync(false);
    QString reason;
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, "png");
        if (writer.write(image) && file.commit())
            return pngPath;
        reason = file.errorString();
        if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
            reason = writer.errorString();
        file.discard();
    } else {
        reason = file.errorString();
    }
    errors << tr("The image %1 could not be stored as TIFF (%2) nor as PNG (%3).")
                  .arg(QDir::toNativeSeparators(stem), tiffReason, reason);
    return QString();
}

AcquisitionWriter::Result AcquisitionWriter::write(const QImage& image, const QImage& black,
                                                   const QString& info) const
{
    Result result;
    result.sections = QVeltraHelper::readIni(info);

    QVeltraKeyMap& patient = result.sections[Sidecar::Patient];
    patient.insert(Sidecar::Id, singleLine(m_context.patientId));
    patient.insert(Sidecar::Name, singleLine(m_context.patientName));
    // The practitioner's identifier travels beside the name, as the patient's does.
    QVeltraKeyMap& doctor = result.sections[Sidecar::Doctor];
    doctor.insert(Sidecar::Id, singleLine(m_context.doctorId));
    doctor.insert(Sidecar::Name, singleLine(m_context.doctorName));
    QVeltraKeyMap& acquisition = result.sections[Sidecar::Acquisition];
    acquisition.insert(Sidecar::Created, createdText(m_clock()));
    if (m_context.dicom) {
        for (auto it = m_context.dicomPatient.cbegin(); it != m_context.dicomPatient.cend(); ++it)
            patient.insert(it.key(), singleLine(it.value().toString()));
        for (auto it = m_context.dicomDoctor.cbegin(); it != m_context.dicomDoctor.cend(); ++it)
            doctor.insert(it.key(), singleLine(it.value().toString()));
        if (m_context.sensorOrientation >= 0)
            acquisition.insert(Sidecar::SensorOrientation, m_context.sensorOrientation);
    }

    // A NUL or a lone surrogate from the driver, a drop or a host's text would make
    // the sidecar unreadable to a host.
    if (const int replaced = ValidText::replaceInvalid(result.sections)) {
        result.notes << tr("%n character(s) that no sidecar can hold (NUL, unpaired surrogate) were replaced by U+FFFD.",
                           nullptr, replaced);
    }
    // Numbered on the identity as the sidecar will hold it: the study is the
    // one the DICOM object derives from the file.
    if (m_context.dicom)
        SessionNumbering::run().number(result.sections);

    result.display = GaugeDisplay::fromSections(result.sections, m_context.newIXOSoloValue);

    QString error;
    result.baseName = chooseBaseName(&error);
    if (result.baseName.isEmpty()) {
        result.errors << error;
        return result;
    }
    const QDir folder(m_context.imageFolder);
    const QString stem = folder.absoluteFilePath(result.baseName);
    result.nftPath = stem + QLatin1String(".NFT");

    // The driver's pitch of the sensor's pixels: the images' scale.
    const double scale = pixelSize(result.sections);
    result.imagePath = saveImage(image, stem, result.errors, scale);
    result.imageStored = !result.imagePath.isEmpty();
    if (!result.imageStored) {
        // Without the raw image a sidecar would point at nothing; the text is in the log.
        return result;
    }
    result.sections[Sidecar::Acquisition].insert(Sidecar::FileBin, result.imagePath);

    if (!black.isNull()) {
        result.blackPath = saveImage(black, stem + QLatin1String("_blk"), result.errors, scale);
        result.blackStored = !result.blackPath.isEmpty();
        if (result.blackStored)
            result.sections[Sidecar::Acquisition].insert(Sidecar::FileBlack, result.blackPath);
        else // whatever the text named, it is not this acquisition's dark image
            result.sections[Sidecar::Acquisition].remove(Sidecar::FileBlack);
    }

    // The rebuild tool refuses a sidecar above its limit: cut what does not fit.
    result.notes << SidecarLimits::fit(result.sections);
    // Noted among this user's sets first: only a set noted there, with these very
    // bytes, is completed by a later start should its rebuild be cut short.
    const QByteArray nft = nftBytes(QVeltraHelper::writeIni(result.sections));
    const SetJournal journal;
    QString reason;
    if (!journal.add(result.baseName, m_context.imageFolder, nft, &reason))
        result.notes << SetJournal::notNotedText(result.nftPath, reason);
    // The host watches the folder and must never find a sidecar that is only half
    // there: it appears complete, after the images it names.
    result.nftWritten = SafeFile::writeFile(result.nftPath, nft, &reason);
    if (!result.nftWritten) {
        journal.remove(result.baseName);
        result.errors << tr("The acquisition information %1 could not be written: %2")
                             .arg(QDir::toNativeSeparators(result.nftPath), reason);
        // Images without their sidecar are no acquisition for the host; the whole
        // set is kept elsewhere by the caller.
        for (const QString& path : {result.imagePath, result.blackPath}) {
            if (!path.isEmpty())
                QFile::remove(path);
        }
        result.imageStored = result.blackStored = false;
        result.imagePath.clear();
        result.blackPath.clear();
    }
    return result;
}
