#include "core/logline.h"

namespace LogLineFormat {

LogLine split(const QString& line)
{
    LogLine parts;
    QString rest = line;
    if (line.startsWith(QLatin1Char('[')) && line.size() > 3 && line.at(3) == QLatin1Char(':')) {
        // A '[' with no ']' is no time stamp: the line stays whole.
        const int close = line.indexOf(QLatin1Char(']'));
        parts.timeStamp = line.left(close + 1);
        rest = line.mid(close + 1);
    }
    if (rest.startsWith(QLatin1Char('['))) {
        parts.hasMarkup = true;
        const int close = rest.indexOf(QLatin1Char(']'));
        // Without a closing ']' the style list runs to the end and the text is the
        // whole rest: an unclosed bracket must not swallow the message.
        parts.styleText = close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
        parts.styles = parts.styleText.split(QLatin1Char(','), Qt::KeepEmptyParts);
        parts.text = rest.mid(close + 1);
    } else {
        parts.text = rest;
    }
    return parts;
}

QString markAdvanced(const QString& line)
{
    const LogLine parts = split(line);
    const QString styleText = parts.styleText.isEmpty()
        ? advancedWord()
        : parts.styleText + QLatin1Char(',') + advancedWord();
    const QString marked = parts.timeStamp + QLatin1Char('[') + styleText + QLatin1Char(']') + parts.text;
    // A stamp is told by the ':' at index 3, which closing or inserting the list can
    // move: "[10:x" (no ']') would gain a stamp that swallows the advanced word, "[t]:x"
    // would lose its stamp. Such a line is kept whole, as text, behind the word.
    if (split(marked).timeStamp != parts.timeStamp)
        return QLatin1Char('[') + advancedWord() + QLatin1Char(']') + line;
    return marked;
}

LogLineHtmlStyle htmlStyle(QStringList& styles)
{
    struct Keyword
    {
        const char* word;
        const char* opening;
        const char* closing;
    };
    static const Keyword keywords[] = {
        {"left", "<div align=\"left\">", "</div>"},
        {"right", "<div align=\"right\">", "</div>"},
        {"center", "<div align=\"center\">", "</div>"},
        {"bold", "<b>", "</b>"},
        {"italic", "<i>", "</i>"},
        {"underline", "<u>", "</u>"},
        {"advanced", "", ""},
        {"record", "", ""},
    };

    LogLineHtmlStyle style;
    for (const Keyword& keyword : keywords) {
        const QString word = QLatin1String(keyword.word);
        if (!styles.contains(word, Qt::CaseInsensitive))
            continue;
        // Removal is case-sensitive on purpose: "BOLD" still makes the text bold
        // but stays in the list, where it is then read as a (non-)colour.
        styles.removeAll(word);
        if (word == advancedWord())
            style.advanced = true;
        if (word == recordWord())
            style.record = true;
        style.opening += QLatin1String(keyword.opening);
        style.closing.prepend(QLatin1String(keyword.closing));
    }
    if (!styles.isEmpty())
        style.color = QColor(styles.first());
    return style;
}

LogLineItemStyle itemStyle(QStringList& styles)
{
    LogLineItemStyle style;
    // Removes the keyword (exact spelling only) and tells whether it was there in any case.
    const auto take = [&styles](const char* keyword) {
        const QString word = QLatin1String(keyword);
        if (!styles.contains(word, Qt::CaseInsensitive))
            return false;
        styles.removeAll(word);
        return true;
    };

    // Only the file tells a record apart; in the window it is a line like any other.
    take("record");
    style.bold = take("bold");
    style.italic = take("italic");
    style.underline = take("underline");
    style.fontSet = style.bold || style.italic || style.underline;
    // Later keywords win, so that "left,center" centres.
    if (take("left"))
        style.alignment = Qt::AlignLeft;
    if (take("right"))
        style.alignment = Qt::AlignRight;
    if (take("center"))
        style.alignment = Qt::AlignHCenter;
    if (!styles.isEmpty()) {
        style.hasColour = true;
        style.colour = QColor(styles.first());
    }
    return style;
}

QString htmlRow(const QString& line, int fileLevel)
{
    LogLine parts = split(line);
    LogLineHtmlStyle style;
    if (parts.hasMarkup)
        style = htmlStyle(parts.styles);
    if (fileLevel == 0 && !style.record)
        return QString();
    if (fileLevel == 1 && style.advanced && !style.record)
        return QString();

    // The file is opened in a browser: the line's own text must never become
    // markup there, only the tags the log adds itself.
    QString row = QStringLiteral("<tr>\n<td>") + parts.timeStamp.toHtmlEscaped() + QStringLiteral("</td>\n");
    if (style.color == QColor(Qt::black) && !style.advanced) {
        row += QStringLiteral("<td>");
    } else {
        // An invalid colour's name() is "#000000".
        row += QStringLiteral("<td style=\"color:%1;text-indent:%2px;\">")
                   .arg(style.color.name())
                   .arg(style.advanced ? 40 : 0);
    }
    // Each row is closed, so that a file cut after any row is still whole rows.
    row += style.opening + parts.text.toHtmlEscaped() + style.closing + QStringLiteral("</td>\n</tr>\n");
    return row;
}

} // namespace LogLineFormat
