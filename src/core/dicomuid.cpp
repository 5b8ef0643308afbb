#include "core/dicomuid.h"

#include <algorithm>
#include <array>

namespace DicomUid {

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

} // namespace DicomUid
