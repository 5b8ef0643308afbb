#include "core/setupvalueformat.h"

#include <QRegularExpression>

namespace SetupValueFormat {

QString gammaText(int value, const QLocale& locale)
{
    return QStringLiteral("%1%2%3")
        .arg(value / 100)
        .arg(locale.decimalPoint())
        .arg(value % 100, 2, 10, QLatin1Char('0'));
}

QString sharpenText(int value, const QLocale& locale)
{
    return QStringLiteral("%1%2%3").arg(value / 100).arg(locale.decimalPoint()).arg(value % 100);
}

QString percentText(int value)
{
    return QStringLiteral("%1 %").arg(value);
}

QString plainText(int value)
{
    return QStringLiteral("%1").arg(value);
}

QString withLocalDecimals(const QString& text, const QLocale& locale)
{
    // "25.6 x 36.0 mm" has two decimal numbers; "1.2.3" is a version, and an
    // IP address or a dotted serial is no number either: those stay as they are.
    static const QRegularExpression number(QStringLiteral("(?<![\\d.])(\\d+)\\.(\\d+)(?![\\d.])"));
    QString result = text;
    result.replace(number, QStringLiteral("\\1") + QString(locale.decimalPoint()) + QStringLiteral("\\2"));
    return result;
}

} // namespace SetupValueFormat
