/*
 * Turns a UUID into its "2.25." decimal UID and reads the SOP instance UID a DICOM Part 10 file
 * states. statedInstanceUid checks the "DICM" marker after the 128-byte preamble, then walks the
 * group-0002 meta elements, which are always explicit VR, to get the meta UID and the transfer
 * syntax. It then walks the data set in the VR mode that syntax chose, up to tag (0008,0018), and
 * compares the two UIDs. DicomElements holds a reference to the caller's bytes and an offset that
 * moves forward one whole element at a time.
 */
#include "core/dicomuid.h"

#include <QList>

#include <algorithm>
#include <array>

namespace DicomUid {

namespace {

// Reads the few elements of a DICOM file needed to know which object it is,
// every length checked against what is there.
class DicomElements
{
public:
    DicomElements(const QByteArray& bytes, int offset)
        : m_bytes(bytes)
        , m_offset(offset)
    {
    }
    bool atEnd() const { return m_offset >= m_bytes.size(); }
    // The next element's tag without reading it; 0 at the end.
    quint32 peekTag() const
    {
        if (m_offset + 4 > m_bytes.size())
            return 0;
        // Group in the high half, element in the low, each little endian: bytes 08 00 18 00 give
        // 0x00080018.
        return (quint32(u16(m_offset)) << 16) | u16(m_offset + 2);
    }
    // The next element; false when it runs past the end or has no length of
    // its own (a sequence of undefined length is not followed).
    bool next(bool explicitVr, quint32* tag, QByteArray* value)
    {
        if (m_offset + 8 > m_bytes.size())
            return false;
        *tag = peekTag();
        qint64 length = 0;
        int header = 8;
        if (explicitVr) {
            const QByteArray vr = m_bytes.mid(m_offset + 4, 2);
            // These VRs have two reserved bytes and a 4-byte length, so a 12-byte header; the
            // others have a 2-byte length right after the VR.
            static const QList<QByteArray> longForms = {"OB", "OD", "OF", "OL", "OV", "OW", "SQ",
                                                        "SV", "UC", "UN", "UR", "UT", "UV"};
            if (longForms.contains(vr)) {
                if (m_offset + 12 > m_bytes.size())
                    return false;
                length = u32(m_offset + 8);
                header = 12;
            } else {
                length = u16(m_offset + 6);
            }
        } else {
            // Implicit VR: a 4-byte tag, then a 4-byte length, with no VR.
            length = u32(m_offset + 4);
        }
        // 0xFFFFFFFF is the undefined length. The sum is taken in qint64, so a huge stated length
        // cannot wrap the int offset.
        if (length == 0xFFFFFFFF || m_offset + header + length > m_bytes.size())
            return false;
        *value = m_bytes.mid(m_offset + header, int(length));
        m_offset += header + int(length);
        return true;
    }

private:
    quint16 u16(int at) const { return quint16(quint8(m_bytes[at]) | (quint8(m_bytes[at + 1]) << 8)); }
    quint32 u32(int at) const { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); }

    // A reference, so the caller's QByteArray must outlive this reader.
    const QByteArray& m_bytes;
    int m_offset;
};

QString uidText(const QByteArray& value)
{
    QByteArray text = value;
    // UID values are padded to an even length with a trailing NUL; trailing spaces are dropped
    // too.
    while (!text.isEmpty() && (text.endsWith('\0') || text.endsWith(' ')))
        text.chop(1);
    return QString::fromLatin1(text);
}

} // namespace

QString decimal(const QUuid& uuid)
{
    const QByteArray raw = uuid.toRfc4122();
    std::array<quint8, 16> digits{};
    std::copy(raw.begin(), raw.end(), digits.begin());
    QString text;
    bool nonZero = true;
    // Long division by ten, the most significant byte first, until nothing is left.
    while (nonZero) {
        nonZero = false;
        unsigned remainder = 0;
        // One pass divides the 128-bit number by ten and yields its lowest decimal digit. Trace
        // for value 12: the first pass leaves 1 with remainder 2, giving "2"; the second leaves 0
        // with remainder 1, giving "12". An all-zero value gives "0".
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

QString fromUuid(const QUuid& uuid) { return QStringLiteral("2.25.") + decimal(uuid); }

QString statedInstanceUid(const QByteArray& bytes, QString* problem)
{
    if (bytes.size() < 132 || bytes.mid(128, 4) != "DICM") {
        *problem = QStringLiteral("it is not a DICOM file");
        return QString();
    }
    DicomElements elements(bytes, 132);
    QString metaUid;
    QString syntax;
    // Stops at the first tag outside group 0002, or at the end, where peekTag returns 0.
    while ((elements.peekTag() >> 16) == 0x0002) {
        quint32 tag = 0;
        QByteArray value;
        if (!elements.next(true, &tag, &value)) {
            *problem = QStringLiteral("its file meta information is damaged");
            return QString();
        }
        if (tag == 0x00020003)
            metaUid = uidText(value);
        else if (tag == 0x00020010)
            syntax = uidText(value);
    }
    bool explicitVr = true;
    // The two little-endian syntaxes of the DICOM standard: implicit VR and explicit VR. Any
    // other, including an absent one, is refused.
    if (syntax == QLatin1String("1.2.840.10008.1.2")) {
        explicitVr = false;
    } else if (syntax != QLatin1String("1.2.840.10008.1.2.1")) {
        *problem = QStringLiteral("its transfer syntax \"%1\" is not one of little endian").arg(syntax);
        return QString();
    }
    QString dataUid;
    // Data set elements come in ascending tag order, so the walk stops once (0008,0018) is passed
    // and never reads the pixel data. A damaged element just ends the search and leaves dataUid
    // empty.
    while (!elements.atEnd() && elements.peekTag() <= 0x00080018) {
        quint32 tag = 0;
        QByteArray value;
        if (!elements.next(explicitVr, &tag, &value))
            break;
        if (tag == 0x00080018)
            dataUid = uidText(value);
    }
    if (metaUid.isEmpty() || dataUid.isEmpty()) {
        *problem = QStringLiteral("it states no SOP instance UID");
        return QString();
    }
    if (metaUid != dataUid) {
        *problem = QStringLiteral("its file meta information and its data set name different objects (%1, %2)")
                       .arg(metaUid, dataUid);
        return QString();
    }
    return dataUid;
}


} // namespace DicomUid
