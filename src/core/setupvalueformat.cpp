#include "core/setupvalueformat.h"

namespace SetupValueFormat {

QString gammaText(int value)
{
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

QString sharpenText(int value)
{
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100);
}

QString percentText(int value)
{
    return QStringLiteral("%1 %").arg(value);
}

QString plainText(int value)
{
    return QStringLiteral("%1").arg(value);
}

} // namespace SetupValueFormat
