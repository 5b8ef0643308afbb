#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// A log line is "[time stamp][style,words]text", both bracket groups optional.
// These are the pure rules shared by the HTML log file and the log window.
struct LogLine
{
    QString timeStamp;  // with its brackets, empty when the line has none
    bool hasMarkup = false;
    QString styleText;  // raw text between the markup brackets
    QStringList styles; // styleText split at ',' (empty words kept)
    QString text;
};

// How a markup word list renders in the HTML log file.
struct LogLineHtmlStyle
{
    QString opening;   // tags in test order: left, right, center, bold, italic, underline
    QString closing;   // the same tags closed in reverse order
    bool advanced = false;
    // A record of what became of a patient's image on its way out (the PACS):
    // written to the file at every level, "None" included. Nothing else says
    // later that an image never reached the archive.
    bool record = false;
    QColor color = QColor(Qt::black); // invalid when the colour word names no colour
};

// How a markup word list renders as an item of the log window.
struct LogLineItemStyle
{
    bool fontSet = false; // one of bold, italic, underline was asked for
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment alignment; // horizontal only; empty when the line asks for none
    bool hasColour = false;  // a word was left over to name the colour
    QColor colour;           // invalid when that word names no colour
};

namespace LogLineFormat {

// The word that marks a line of the advanced channel.
inline QString advancedWord() { return QStringLiteral("advanced"); }
// The markup word of a line the file keeps at every level (see LogLineHtmlStyle::record).
inline QString recordWord() { return QStringLiteral("record"); }

// Splits a line into time stamp, markup and text. A time stamp is a leading '['
// whose line has ':' at index 3, up to and including the first ']'.
LogLine split(const QString& line);

// The advanced form of a line: "advanced" added to its style list (a list is
// created when the line has none), time stamp and text unchanged. A line that
// would gain or lose its time stamp that way ("[10:x" without ']', "[t]:x") is kept
// whole as the text of "[advanced]".
QString markAdvanced(const QString& line);

// Keywords are recognised whatever their case but removed from `styles` only when
// spelled exactly; the first word left, if any, names the colour.
LogLineHtmlStyle htmlStyle(QStringList& styles);

// The window's reading of a style list, with the same keyword rule as the file
// (any case recognised, only the exact spelling removed). "advanced" is no
// keyword here: left in the list it can end up as the colour word, which then
// names no colour.
LogLineItemStyle itemStyle(QStringList& styles);

// The table row that the HTML log file gets for this line at the given file
// level (0 none, 1 standard, anything else all lines; a record at every level);
// empty when the line is not written at that level. Time stamp and text are
// HTML-escaped.
QString htmlRow(const QString& line, int fileLevel);

} // namespace LogLineFormat
