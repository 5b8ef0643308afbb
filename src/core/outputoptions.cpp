/*
 * Turns the host's output format text into the five output codes, falling back on the stored
 * settings. The constructor only keeps the text and the stored codes. Each code() call parses the
 * text again through the static parseCode, which takes the word table from wordsOf and, for the
 * text "full", the code from fullValue.
 */
#include "outputoptions.h"

#include <QStringList>

namespace {

// Accepted words per option and code, in code order; a decimal number is
// accepted as its own code.
const QVector<QStringList>& wordsOf(OutputOptions::Option option)
{
    // The index in each table is the code, so a match at position 1 returns 1. The digit strings
    // let "0" and "1" match here, before the number rule in parseCode is tried.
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

// The code "full" gives: TIFF (1) for the options whose code 0 means none, and code 0 for the
// others.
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

OutputOptions::OutputOptions(const QString& outputFormatText, const std::array<int, OptionCount>& storedCodes)
    : m_text(outputFormatText), m_stored(storedCodes)
{
}

int OutputOptions::parseCode(Option option, const QString& text, int storedValue)
{
    if (text.isEmpty())
        return storedValue;
    if (text.compare(QLatin1String("full"), Qt::CaseInsensitive) == 0)
        return fullValue(option);
    const QStringList fields = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // Any text without exactly five semicolon-separated fields, such as "tif;png", keeps the
    // stored code.
    if (fields.size() != 5)
        return storedValue;
    // The enum values 0 to 4 double as field positions, so the fields must come in Bin, Raw, Bit8,
    // Bit16, Nfo order.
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
    // When a field is neither a word nor a number in range, as with "x" or an empty field, the
    // code is 0.
    return 0;
}

int OutputOptions::code(Option option) const
{
    return parseCode(option, m_text, m_stored[option]);
}
