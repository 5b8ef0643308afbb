#include "outputoptions.h"

#include <QStringList>

namespace {

// Accepted words per option and code, in code order; a decimal number is
// accepted as its own code.
const QVector<QStringList>& wordsOf(OutputOptions::Option option)
{
    static const QVector<QStringList> bin = {{"none", "0"}, {"tiff", "tif", "1"}};
    static const QVector<QStringList> raw = {{"none", "0"}, {"tiff", "tif", "1"}, {"raw", "2"}};
    static const QVector<QStringList> bit8 = {{"bmp", "0"}, {"tiff", "tif", "1"}, {"jpeg", "jpg", "2"}, {"png", "3"}};
    static const QVector<QStringList> bit16 = {{"none", "0"}, {"tiff", "tif", "1"}, {"png", "2"}};
    static const QVector<QStringList> nfo = {{"ini", "0"}, {"xml", "1"}, {"json", "jsn", "2"}};
    switch (option) {
    case OutputOptions::Bin: return bin;
    case OutputOptions::Raw: return raw;
    case OutputOptions::Bit8: return bit8;
    case OutputOptions::Bit16: return bit16;
    case OutputOptions::Nfo: break;
    }
    return nfo;
}

int fullValue(OutputOptions::Option option)
{
    switch (option) {
    case OutputOptions::Bin:
    case OutputOptions::Raw:
    case OutputOptions::Bit16:
        return 1;
    case OutputOptions::Bit8:
    case OutputOptions::Nfo:
        break;
    }
    return 0;
}

} // namespace

OutputOptions::OutputOptions(const QString& outputFormatText, Reader reader)
    : m_text(outputFormatText), m_reader(std::move(reader))
{
}

QString OutputOptions::settingKey(Option option)
{
    static const char* const keys[] = {"BIN", "RAW", "8BIT", "16BIT", "NFO"};
    return QString::fromLatin1(keys[option]);
}

int OutputOptions::parseCode(Option option, const QString& text, int storedValue)
{
    if (text.isEmpty())
        return storedValue;
    if (text.compare(QLatin1String("full"), Qt::CaseInsensitive) == 0)
        return fullValue(option);
    const QStringList fields = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != 5)
        return storedValue;
    const QString field = fields.at(option);
    const QVector<QStringList>& words = wordsOf(option);
    for (int code = 0; code < words.size(); ++code) {
        if (words.at(code).contains(field, Qt::CaseInsensitive))
            return code;
    }
    // Numbers are matched by value, so "02" reads as code 2; blanks are not
    // skipped, like for the words.
    bool allDigits = !field.isEmpty();
    for (const QChar c : field)
        allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int number = allDigits ? field.toInt() : -1;
    if (number >= 0 && number < words.size())
        return number;
    return 0;
}

int OutputOptions::code(Option option) const
{
    return parseCode(option, m_text, intValue(QStringLiteral("OUTPUT"), settingKey(option), 0));
}

int OutputOptions::intValue(const QString& group, const QString& key, int defaultValue) const
{
    return m_reader ? m_reader(group, key, defaultValue).toInt() : defaultValue;
}

int OutputOptions::gamma() const { return intValue(QStringLiteral("FILTER"), QStringLiteral("Gamma"), 100); }
int OutputOptions::brightness() const { return intValue(QStringLiteral("FILTER"), QStringLiteral("Brightness"), 0); }
int OutputOptions::contrast() const { return intValue(QStringLiteral("FILTER"), QStringLiteral("Contrast"), 0); }
int OutputOptions::filterLevel() const { return intValue(QStringLiteral("FILTER"), QStringLiteral("FilterLevel"), 0); }
int OutputOptions::filterValue() const { return intValue(QStringLiteral("FILTER"), QStringLiteral("FilterValue"), 63); }
int OutputOptions::newIXOSoloValue() const
{
    return intValue(QStringLiteral("FILTER"), QStringLiteral("NewIXOSoloValue"), 41000);
}

bool OutputOptions::blur() const
{
    return m_reader ? m_reader(QStringLiteral("FILTER"), QStringLiteral("Blur"), true).toBool() : true;
}
