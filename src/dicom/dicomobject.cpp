#include "dicomobject.h"

#include "core/dicomuid.h"
#include "core/sidecarkeys.h"
#include "core/studykey.h"
#include "platform/safefile.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QVector>

#include <algorithm>
#include <array>

namespace {

const char kIntraOralForPresentation[] = "1.2.840.10008.5.1.4.1.1.1.3";

QString entry(const QVeltraSectionMap& sections, QLatin1String section, QLatin1String key)
{
    return sections.value(section).value(key).toString().trimmed();
}

// UTF-8 bytes of one code point (a lone surrogate counts as the replacement
// character the encoder makes of it).
int utf8Bytes(uint codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

struct Size
{
    int characters = 0;
    int bytes = 0;
};

Size sizeOf(const QString& text, int from, int to)
{
    Size size;
    for (int i = from; i < to; ++i) {
        uint codePoint = text.at(i).unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < to && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        ++size.characters;
        size.bytes += utf8Bytes(codePoint);
    }
    return size;
}

// Where the first count grapheme clusters of text end: no accent is parted
// from its letter, no emoji from its modifier.
QVector<int> clusterEnds(const QString& text, int count)
{
    QVector<int> ends;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    for (int end = boundaries.toNextBoundary(); end > 0 && ends.size() < count; end = boundaries.toNextBoundary())
        ends << end;
    return ends;
}

// Where the first count code points end: never between the halves of a
// surrogate pair.
QVector<int> codePointEnds(const QString& text, int count)
{
    QVector<int> ends;
    for (int i = 0; i < text.size() && ends.size() < count;) {
        i += text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        ends << i;
    }
    return ends;
}

// The last of ends up to which text has at most limit characters and bytes.
int lastFitting(const QString& text, const QVector<int>& ends, int limit)
{
    int fitting = 0;
    for (const int end : ends) {
        const Size size = sizeOf(text, 0, end);
        if (size.characters > limit || size.bytes > limit)
            break;
        fitting = end;
    }
    return fitting;
}

// The longest start of text with at most limit characters that also takes at
// most limit bytes in UTF-8 (the object's character set; the validators check
// the length in bytes), ended after a whole grapheme cluster, or after a whole
// code point when even the first cluster is longer than the limit.
QString fitted(const QString& text, int limit)
{
    const Size whole = sizeOf(text, 0, text.size());
    if (whole.characters <= limit && whole.bytes <= limit)
        return text;
    // Each cluster and code point is at least one character: what fits ends
    // within the first limit of them.
    int end = lastFitting(text, clusterEnds(text, limit), limit);
    if (end == 0)
        end = lastFitting(text, codePointEnds(text, limit), limit);
    return text.left(end).trimmed();
}

// Text for a value of the kinds LO, SH, PN component: no control characters,
// no backslash (the value separator), one space between words.
QString clean(QString text, const QString& alsoRemove = QString())
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char('\\') || alsoRemove.contains(c))
            c = QLatin1Char(' ');
    }
    return text.simplified();
}

// The lengths of the kinds of value, in characters and in bytes.
constexpr int kLongString = 64;  // LO
constexpr int kShortString = 16; // SH
constexpr int kGroupLimit = 64;  // PN: one component group

QString lo(const QString& text) { return fitted(clean(text), kLongString); }
QString sh(const QString& text) { return fitted(clean(text), kShortString); }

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

// The study of the acquisition; without a session, one of its own.
QUuid studyUuid(const QVeltraSectionMap& sections, const QUuid& acquisition)
{
    const QUuid study = StudyKey::study(sections);
    return study.isNull() ? QUuid::createUuidV5(acquisition, QByteArrayLiteral("study")) : study;
}

} // namespace

namespace DicomObject {

QString uidFromUuid(const QUuid& uuid) { return DicomUid::fromUuid(uuid); }

QString sopInstanceUid(const QUuid& acquisition) { return uidFromUuid(acquisition); }

QString studyUid(const QVeltraSectionMap& sections, const QUuid& acquisition)
{
    return uidFromUuid(studyUuid(sections, acquisition));
}

QString studyId(const QVeltraSectionMap& sections, const QUuid& acquisition)
{
    // The UUID is a hash: its last eight decimal digits are as good as any.
    const QString digits = DicomUid::decimal(studyUuid(sections, acquisition)).right(8);
    for (int i = 0; i < digits.size(); ++i) {
        if (digits.at(i) != QLatin1Char('0'))
            return digits.mid(i);
    }
    return QStringLiteral("0");
}

Numbers numbers(const QVeltraSectionMap& sections)
{
    // Both or none: IS holds up to 2^31 - 1, and anything not above 0 is no
    // number the module wrote.
    auto positive = [&sections](QLatin1String key) {
        bool ok = false;
        const int value = entry(sections, Sidecar::Acquisition, key).toInt(&ok);
        return ok && value > 0 ? value : 0;
    };
    Numbers counted{positive(Sidecar::SeriesNumber), positive(Sidecar::InstanceNumber)};
    return counted.counted() ? counted : Numbers();
}

QString seriesUid(const QVeltraSectionMap& sections, const QUuid& acquisition)
{
    const Numbers counted = numbers(sections);
    if (!counted.counted())
        return uidFromUuid(QUuid::createUuidV5(acquisition, QByteArrayLiteral("series")));
    return uidFromUuid(QUuid::createUuidV5(studyUuid(sections, acquisition),
                                           QByteArrayLiteral("series ") + QByteArray::number(counted.series)));
}

QString patientOrientation(int quarterTurnsClockwise)
{
    // Unturned, the rows run towards the patient's left and the columns
    // towards the feet. A quarter turn clockwise makes the rows run against
    // the former columns and the columns along the former rows.
    auto opposite = [](QChar direction) {
        static const QString from = QStringLiteral("LRHF"), to = QStringLiteral("RLFH");
        return to.at(from.indexOf(direction));
    };
    QChar rows = QLatin1Char('L'), columns = QLatin1Char('F');
    for (int turn = 0; turn < ((quarterTurnsClockwise % 4) + 4) % 4; ++turn) {
        const QChar formerRows = rows;
        rows = opposite(columns);
        columns = formerRows;
    }
    return QString(rows) + QLatin1Char('\\') + columns;
}

QString personName(const QString& family, const QString& given, const QString& middle, const QString& prefix)
{
    // "^" separates the components, "=" the groups: neither may be part of a name.
    const QString separators = QStringLiteral("^=");
    QStringList parts;
    for (const QString& part : {family, given, middle, prefix})
        parts << fitted(clean(part, separators), kGroupLimit);
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    // The group is at most 64 characters and bytes: the longest component
    // loses its last cluster until the group fits, the family part first among
    // equals. Four components keep at least 15 bytes each, so none is dropped:
    // a long family name is shortened and the given name stays.
    auto over = [&parts] {
        const QString group = parts.join(QLatin1Char('^'));
        const Size size = sizeOf(group, 0, group.size());
        return size.characters > kGroupLimit || size.bytes > kGroupLimit;
    };
    while (over()) {
        int longest = 0;
        int longestBytes = -1;
        for (int i = 0; i < parts.size(); ++i) {
            const int bytes = sizeOf(parts.at(i), 0, parts.at(i).size()).bytes;
            if (bytes > longestBytes) {
                longest = i;
                longestBytes = bytes;
            }
        }
        QString& part = parts[longest];
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, part);
        boundaries.toEnd();
        part.truncate(std::max(0, boundaries.toPreviousBoundary()));
        part = part.trimmed();
    }
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts.join(QLatin1Char('^'));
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
    w.put(DCM_StudyID, studyId(sections, acquisition));
    w.put(DCM_AccessionNumber, "");

    // General, DX and intra-oral series
    w.put(DCM_Modality, "IO");
    // The module numbers its images as it takes them; a set without those
    // numbers (an older one, a host's) is a series of its own.
    const Numbers counted = numbers(sections);
    w.put(DCM_SeriesInstanceUID, seriesUid(sections, acquisition));
    w.put(DCM_SeriesNumber, QString::number(counted.counted() ? counted.series : 1));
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
    w.put(DCM_InstanceNumber, QString::number(counted.counted() ? counted.instance : 1));
    // As the sensor delivers it, the dentist sees the image as from in front
    // of the patient: the patient's left to the right, the feet down. The
    // rebuild tool's turn (the host's /way_left, /way_right) turns that too.
    w.put(DCM_PatientOrientation,
          patientOrientation(entry(sections, Sidecar::Acquisition, Sidecar::QuarterTurns).toInt()));
    w.put(DCM_ContentDate, date);
    w.put(DCM_ContentTime, time);
    w.put(DCM_AcquisitionDateTime, date + time);
    // Straight from the sensor: archives and hanging protocols set derived
    // images aside.
    w.put(DCM_ImageType, "ORIGINAL\\PRIMARY");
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
    const QString detector = sh(entry(sections, Sidecar::Sensor, Sidecar::Type));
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
