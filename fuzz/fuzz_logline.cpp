// Log lines: their text may carry what drivers, sidecars and hosts sent, and the
// HTML log file is opened in a browser.
#include <QByteArray>

#include <cstdio>
#include <cstdlib>

#include "fuzzsupport.h"
#include "core/logline.h"

namespace {

[[noreturn]] void fail(const char* what, const QString& line, const QString& detail)
{
    std::fprintf(stderr, "%s\nline: %s\n%s\n", what, qPrintable(line), qPrintable(detail));
    std::abort();
}

// Length of the tag the log writes itself that starts at `at`, or 0. (No regular
// expression: those refuse text with lone surrogates, which lines can carry.)
int ownTagLength(const QString& row, int at)
{
    static const char* const fixed[] = {
        "<tr>", "</tr>", "<td>", "</td>", "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "</div>",
        "<div align=\"left\">", "<div align=\"right\">", "<div align=\"center\">",
    };
    for (const char* tag : fixed) {
        if (row.midRef(at).startsWith(QLatin1String(tag)))
            return int(qstrlen(tag));
    }
    const QLatin1String colour("<td style=\"color:#");
    if (!row.midRef(at).startsWith(colour))
        return 0;
    int end = at + colour.size();
    for (int digits = 0; digits < 6; ++digits, ++end) {
        if (end >= row.size() || !QByteArray("0123456789abcdef").contains(char(row.at(end).unicode())))
            return 0;
    }
    for (const char* indent : {";text-indent:0px;\">", ";text-indent:40px;\">"}) {
        if (row.midRef(end).startsWith(QLatin1String(indent)))
            return end - at + int(qstrlen(indent));
    }
    return 0;
}

// Only the tags the log writes itself may appear in a row: the line's own text,
// time stamp and style words must never turn into markup.
void checkRowMarkup(const QString& line, const QString& row)
{
    for (int at = 0; at < row.size(); ++at) {
        if (row.at(at) == QLatin1Char('>'))
            fail("HTML row carries markup of its own", line, row);
        if (row.at(at) != QLatin1Char('<'))
            continue;
        const int length = ownTagLength(row, at);
        if (length == 0)
            fail("HTML row carries markup of its own", line, row);
        at += length - 1;
    }
}

void check(const QString& line)
{
    const LogLine parts = LogLineFormat::split(line);

    // An advanced line must stay one, or it would appear in a log file kept at the
    // standard level; and it loses nothing: same time stamp and text, or all text.
    const QString advanced = LogLineFormat::markAdvanced(line);
    const LogLine marked = LogLineFormat::split(advanced);
    if (!marked.styles.contains(LogLineFormat::advancedWord()))
        fail("markAdvanced loses the advanced word", line, advanced);
    if (!(marked.timeStamp == parts.timeStamp && marked.text == parts.text)
        && !(marked.timeStamp.isEmpty() && marked.text == line))
        fail("markAdvanced loses the line's parts", line, advanced);
    if (!LogLineFormat::htmlRow(advanced, 1).isEmpty())
        fail("advanced line written at the standard level", line, advanced);

    if (!LogLineFormat::htmlRow(line, 0).isEmpty())
        fail("row written at level 0", line, QString());
    for (int level : {1, 2}) {
        const QString row = LogLineFormat::htmlRow(line, level);
        if (!row.isEmpty())
            checkRowMarkup(line, row);
    }

    QStringList styles = parts.styles;
    LogLineFormat::itemStyle(styles);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(FuzzSupport::utf8(data, size));
    check(FuzzSupport::utf16(data, size));
    return 0;
}
