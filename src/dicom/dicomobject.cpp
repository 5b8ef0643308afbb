#include "dicomobject.h"

#include "core/sidecarkeys.h"
#include "platform/safefile.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace {

const char kIntraOralForPresentation[] = "1.2.840.10008.5.1.4.1.1.1.3";

QString entry(const QVeltraSectionMap& sections, QLatin1String section, QLatin1String key)
{
    return sections.value(section).value(key).toString().trimmed();
}

// Text for a value of the kinds LO, SH, PN component: no control characters,
// no backslash (the value separator), at most maxChars characters.
QString clean(QString text, int maxChars, const QString& alsoRemove = QString())
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char('\\') || alsoRemove.contains(c))
            c = QLatin1Char(' ');
    }
    text = text.simplified();
    if (text.size() > maxChars) {
        text.truncate(maxChars);
        // Never half of a surrogate pair.
        if (!text.isEmpty() && text.at(text.size() - 1).isHighSurrogate())
            text.chop(1);
        text = text.trimmed();
    }
    return text;
}

QString lo(const QString& text) { return clean(text, 64); }

class Writer
{
public:
    explicit Writer(DcmItem* dataset) : m_dataset(dataset) {}

    void put(const DcmTagKey& tag, const QString& value)
    {
        const QByteArray bytes = value.toUtf8();
        check(m_dataset->putAndInsertString(tag, bytes.constData()), tag);
    }
    void put(const DcmTagKey& tag, const char* value) { check(m_dataset->putAndInsertString(tag, value), tag); }
    void putUint16(const DcmTagKey& tag, Uint16 value) { check(m_dataset->putAndInsertUint16(tag, value), tag); }
    // An empty sequence (a type 2 attribute without an item).
    void emptySequence(const DcmTagKey& tag) { check(m_dataset->insertEmptyElement(tag), tag); }
    // One coded item appended to a sequence; the item, for nested sequences.
    DcmItem* code(const DcmTagKey& sequence, const char* value, const char* scheme, const char* meaning)
    {
        DcmItem* item = nullptr;
        check(m_dataset->findOrCreateSequenceItem(sequence, item, -2), sequence);
        if (!item)
            return nullptr;
        check(item->putAndInsertString(DCM_CodeValue, value), DCM_CodeValue);
        check(item->putAndInsertString(DCM_CodingSchemeDesignator, scheme), DCM_CodingSchemeDesignator);
        check(item->putAndInsertString(DCM_CodeMeaning, meaning), DCM_CodeMeaning);
        return item;
    }
    void check(const OFCondition& condition, const DcmTagKey& tag)
    {
        if (condition.bad() && m_error.isEmpty())
            m_error = QStringLiteral("%1: %2").arg(QString::fromLatin1(tag.toString().c_str()),
                                                   QString::fromLocal8Bit(condition.text()));
    }
    QString error() const { return m_error; }

private:
    DcmItem* m_dataset;
    QString m_error;
};

// 128 bits as one decimal number.
QString decimal(const QUuid& uuid)
{
    const QByteArray raw = uuid.toRfc4122();
    std::array<quint8, 16> digits{};
    std::copy(raw.begin(), raw.end(), digits.begin());
    QString text;
    bool nonZero = true;
    while (nonZero) {
        nonZero = false;
        unsigned remainder = 0;
        for (quint8& byte : digits) {
            const unsigned value = (remainder << 8) | byte;
            byte = quint8(value / 10);
            remainder = value % 10;
            nonZero = nonZero || byte != 0;
        }
        text.prepend(QChar('0' + int(remainder)));
    }
    return text;
}

// The acquisition's time as DICOM date and time; the current time when the
// sidecar has none.
QDateTime createdTime(const QVeltraSectionMap& sections)
{
    const QDateTime created =
        QDateTime::fromString(entry(sections, Sidecar::Acquisition, Sidecar::Created),
                              QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    return created.isValid() ? created : QDateTime::currentDateTime();
}

QString nameFrom(const QVeltraSectionMap& sections, QLatin1String section)
{
    const QString family = entry(sections, section, Sidecar::Nom);
    const QString given = entry(sections, section, Sidecar::Prenom);
    const QString middle = entry(sections, section, Sidecar::Prenom2);
    const QString title = entry(sections, section, Sidecar::Civilite);
    if (!family.isEmpty() || !given.isEmpty())
        return DicomObject::personName(family, given, middle, title);
    // A sidecar without the record's parts has only the joined name.
    return DicomObject::personName(entry(sections, section, Sidecar::Name), QString(), QString(), QString());
}

QString decimalString(double value)
{
    // DS: at most 16 characters.
    QString text = QString::number(value, 'g', 10);
    if (text.size() > 16)
        text = QString::number(value, 'g', 6);
    return text;
}

} // namespace

namespace DicomObject {

QString uidFromUuid(const QUuid& uuid) { return QStringLiteral("2.25.") + decimal(uuid); }

QString sopInstanceUid(const QUuid& acquisition) { return uidFromUuid(acquisition); }

QString seriesUid(const QUuid& acquisition)
{
    return uidFromUuid(QUuid::createUuidV5(acquisition, QByteArrayLiteral("series")));
}

QString studyUid(const QVeltraSectionMap& sections, const QUuid& acquisition)
{
    const QUuid session(entry(sections, Sidecar::Acquisition, Sidecar::Session));
    if (session.isNull())
        return uidFromUuid(QUuid::createUuidV5(acquisition, QByteArrayLiteral("study")));
    return uidFromUuid(QUuid::createUuidV5(session, entry(sections, Sidecar::Patient, Sidecar::Id).toUtf8()));
}

QString personName(const QString& family, const QString& given, const QString& middle, const QString& prefix)
{
    // "^" separates the components, "=" the groups: neither may be part of a name.
    const QString separators = QStringLiteral("^=");
    QStringList parts = {clean(family, 64, separators), clean(given, 64, separators), clean(middle, 64, separators),
                         clean(prefix, 64, separators)};
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QString name = parts.join(QLatin1Char('^'));
    // The whole group is at most 64 characters: cut the later parts first.
    while (name.size() > 64 && !parts.isEmpty()) {
        QString& last = parts.last();
        const int excess = name.size() - 64;
        if (last.size() > excess) {
            last.truncate(last.size() - excess);
            last = last.trimmed();
        } else {
            parts.removeLast();
        }
        while (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        name = parts.join(QLatin1Char('^'));
    }
    return name;
}

QString birthDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDate date;
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})$"));
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression slashed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    QRegularExpressionMatch match;
    if ((match = iso.match(trimmed)).hasMatch()) {
        date = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    } else if ((match = dotted.match(trimmed)).hasMatch()) {
        date = QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    } else if ((match = slashed.match(trimmed)).hasMatch()) {
        // Day first in most countries, month first in a few: only certain when
        // one of the two cannot be a month, or both are the same.
        const int first = match.captured(1).toInt();
        const int second = match.captured(2).toInt();
        const int year = match.captured(3).toInt();
        if (first == second || second > 12)
            date = QDate(year, second > 12 ? first : second, second > 12 ? second : first);
        else if (first > 12)
            date = QDate(year, second, first);
    }
    if (!date.isValid() || date.year() < 1850 || date > QDate::currentDate())
        return QString();
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString write(const QVeltraSectionMap& sections, const QUuid& acquisition, const quint16* pixels, int width,
              int height, const QString& targetPath)
{
    if (acquisition.isNull())
        return QStringLiteral("the acquisition has no UUID");
    if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return QStringLiteral("no image");
    bool sizeOk = false;
    const double pixelMicrons = entry(sections, Sidecar::Sensor, Sidecar::PixelSize).toDouble(&sizeOk);
    if (!sizeOk || !(pixelMicrons > 0.0) || pixelMicrons > 10000.0)
        return QStringLiteral("the acquisition information gives no pixel size (SENSOR/PixelSize)");

    DcmFileFormat file;
    DcmDataset* dataset = file.getDataset();
    Writer w(dataset);

    // SOP common
    w.put(DCM_SpecificCharacterSet, "ISO_IR 192");
    w.put(DCM_SOPClassUID, kIntraOralForPresentation);
    w.put(DCM_SOPInstanceUID, sopInstanceUid(acquisition));
    const QDateTime created = createdTime(sections);
    const QString date = created.toString(QStringLiteral("yyyyMMdd"));
    const QString time = created.toString(QStringLiteral("HHmmss"));
    w.put(DCM_InstanceCreationDate, date);
    w.put(DCM_InstanceCreationTime, time);

    // Patient
    w.put(DCM_PatientName, nameFrom(sections, Sidecar::Patient));
    w.put(DCM_PatientID, lo(entry(sections, Sidecar::Patient, Sidecar::Id)));
    w.put(DCM_PatientBirthDate, birthDate(entry(sections, Sidecar::Patient, Sidecar::DateNaissance)));
    w.put(DCM_PatientSex, "");
    const QString species = lo(entry(sections, Sidecar::Patient, Sidecar::Species));
    if (!species.isEmpty()) {
        w.put(DCM_PatientSpeciesDescription, species);
        w.put(DCM_PatientSexNeutered, "");
        w.put(DCM_PatientBreedDescription, "");
        w.emptySequence(DCM_PatientBreedCodeSequence);
        w.emptySequence(DCM_BreedRegistrationSequence);
        w.put(DCM_ResponsiblePerson, "");
        w.put(DCM_ResponsibleOrganization, "");
    }

    // General study
    w.put(DCM_StudyInstanceUID, studyUid(sections, acquisition));
    w.put(DCM_StudyDate, date);
    w.put(DCM_StudyTime, time);
    w.put(DCM_ReferringPhysicianName, nameFrom(sections, Sidecar::Doctor));
    w.put(DCM_StudyID, "");
    w.put(DCM_AccessionNumber, "");

    // General, DX and intra-oral series
    w.put(DCM_Modality, "IO");
    w.put(DCM_SeriesInstanceUID, seriesUid(acquisition));
    w.put(DCM_SeriesNumber, "1");
    w.put(DCM_SeriesDate, date);
    w.put(DCM_SeriesTime, time);
    w.put(DCM_PresentationIntentType, "FOR PRESENTATION");

    // General equipment
    w.put(DCM_Manufacturer, "VELTRA");
    w.put(DCM_ManufacturerModelName, lo(entry(sections, Sidecar::Sensor, Sidecar::SensorName)));
    w.put(DCM_DeviceSerialNumber, lo(entry(sections, Sidecar::Sensor, Sidecar::Serial)));
    QStringList versions;
    const QString firmware = lo(entry(sections, Sidecar::Sensor, Sidecar::Firmware));
    if (!firmware.isEmpty())
        versions << firmware;
    versions << QStringLiteral("KRIX " KRIX_VERSION);
    w.put(DCM_SoftwareVersions, versions.join(QLatin1Char('\\')));

    // General image, DX image
    w.put(DCM_InstanceNumber, "1");
    // The module turns every image so that the dentist sees it as from in
    // front of the patient: the patient's left to the right, the feet down.
    w.put(DCM_PatientOrientation, "L\\F");
    w.put(DCM_ContentDate, date);
    w.put(DCM_ContentTime, time);
    w.put(DCM_AcquisitionDateTime, date + time);
    w.put(DCM_ImageType, "DERIVED\\PRIMARY");
    w.put(DCM_BurnedInAnnotation, "NO");
    w.put(DCM_LossyImageCompression, "00");
    w.put(DCM_PixelIntensityRelationship, "LIN");
    w.put(DCM_PixelIntensityRelationshipSign, "-1");
    w.put(DCM_RescaleIntercept, "0");
    w.put(DCM_RescaleSlope, "1");
    w.put(DCM_RescaleType, "US");
    w.put(DCM_PresentationLUTShape, "IDENTITY");

    // Image pixel
    w.putUint16(DCM_SamplesPerPixel, 1);
    w.put(DCM_PhotometricInterpretation, "MONOCHROME2");
    w.putUint16(DCM_Rows, Uint16(height));
    w.putUint16(DCM_Columns, Uint16(width));
    w.putUint16(DCM_BitsAllocated, 16);
    w.putUint16(DCM_BitsStored, 16);
    w.putUint16(DCM_HighBit, 15);
    w.putUint16(DCM_PixelRepresentation, 0);
    const size_t count = size_t(width) * size_t(height);
    w.check(dataset->putAndInsertUint16Array(DCM_PixelData, pixels, unsigned(count)), DCM_PixelData);

    // VOI LUT: the range the image uses.
    const auto range = std::minmax_element(pixels, pixels + count);
    const double low = *range.first;
    const double high = std::max<double>(*range.second, low + 1.0);
    w.put(DCM_WindowCenter, decimalString((low + high) / 2.0));
    w.put(DCM_WindowWidth, decimalString(high - low));

    // DX detector
    const QString spacing = decimalString(pixelMicrons / 1000.0);
    w.put(DCM_ImagerPixelSpacing, spacing + QLatin1Char('\\') + spacing);
    // The sensor does not tell how it converts X-rays: left empty.
    w.put(DCM_DetectorType, "");
    const QString detector = clean(entry(sections, Sidecar::Sensor, Sidecar::Type), 16);
    if (!detector.isEmpty())
        w.put(DCM_DetectorID, detector);

    // X-ray acquisition dose
    bool ok = false;
    const double dap = entry(sections, Sidecar::InsideMeasured, Sidecar::Dap).toDouble(&ok);
    if (ok && dap >= 0.0)
        w.put(DCM_ImageAndFluoroscopyAreaDoseProduct, decimalString(dap / 100.0)); // mGy·cm² → dGy·cm²
    const int timeDone = entry(sections, Sidecar::InsideMeasured, Sidecar::TimeDone).toInt(&ok);
    if (ok && timeDone >= 0)
        w.put(DCM_ExposureTime, QString::number(timeDone));
    const int energy = entry(sections, Sidecar::Acquisition, Sidecar::Energy).toInt(&ok);
    if (ok && energy >= 0)
        w.put(DCM_RelativeXRayExposure, QString::number(energy));

    // Intra-oral image, DX anatomy imaged
    const int orientation = entry(sections, Sidecar::Acquisition, Sidecar::SensorOrientation).toInt();
    w.put(DCM_PositionerType, "NONE");
    const char* laterality = orientation == 3 ? "L" : orientation == 4 ? "R" : "B";
    w.put(DCM_ImageLaterality, laterality);
    DcmItem* region = w.code(DCM_AnatomicRegionSequence,
                             orientation == 1 ? "70925003" : orientation == 2 ? "91609006" : "661005", "SCT",
                             orientation == 1 ? "Maxilla" : orientation == 2 ? "Mandible" : "Jaw region");
    if (region) {
        Writer modifier(region);
        if (orientation == 3)
            modifier.code(DCM_AnatomicRegionModifierSequence, "7771000", "SCT", "Left");
        else if (orientation == 4)
            modifier.code(DCM_AnatomicRegionModifierSequence, "24028007", "SCT", "Right");
        else
            modifier.code(DCM_AnatomicRegionModifierSequence, "51440002", "SCT", "Right and left");
        w.check(modifier.error().isEmpty() ? EC_Normal : EC_IllegalCall, DCM_AnatomicRegionModifierSequence);
    }
    w.emptySequence(DCM_AcquisitionContextSequence);

    if (!w.error().isEmpty())
        return w.error();

    // Written in a folder of our own first (nobody else can plant anything
    // there), then put in place as a whole through the safe file.
    const QFileInfo target(targetPath);
    QTemporaryDir scratch(QDir(target.absolutePath()).filePath(QStringLiteral(".krixdicom-XXXXXX")));
    if (!scratch.isValid())
        return QStringLiteral("no temporary folder in %1: %2").arg(target.absolutePath(), scratch.errorString());
    const QString scratchPath = scratch.filePath(QStringLiteral("object.dcm"));
    const OFCondition saved = file.saveFile(OFFilename(QFile::encodeName(scratchPath).constData()),
                                            EXS_LittleEndianExplicit);
    if (saved.bad())
        return QString::fromLocal8Bit(saved.text());
    QFile written(scratchPath);
    if (!written.open(QIODevice::ReadOnly))
        return written.errorString();
    const QByteArray bytes = written.readAll();
    written.close();
    QString reason;
    if (!SafeFile::writeFile(target.absoluteFilePath(), bytes, &reason))
        return reason;
    return QString();
}

} // namespace DicomObject
