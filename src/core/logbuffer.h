#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>

// The log's memory: every line of the module, in arrival order, bounded so that
// a long session cannot grow it without end. Whatever else wants the lines (the
// HTML file, the window) subscribes to lineAdded() and keeps its own state.
class LogBuffer : public QObject
{
    Q_OBJECT
public:
    // Above this many lines the oldest are dropped, this many at a time.
    static constexpr int MemoryLimit = 10000;
    static constexpr int MemoryTrim = 500;

    // Which of the two sources a line came through. An advanced line carries the
    // word "advanced" in its markup either way; the channel tells subscribers
    // whether it arrived as one (a line handed in already marked is standard).
    enum class Channel { Standard, Advanced };
    Q_ENUM(Channel)

    // The dump written when the hardware fails, beside KRIX.log.
    static QString warningFileName() { return QStringLiteral("KRIX.wrn"); }

    explicit LogBuffer(QObject* parent = nullptr);

    // Keeps the line as it stands and passes it on.
    void addLine(const QString& line);
    // Adds "advanced" to the line's markup, keeps and passes on the result.
    void addAdvancedLine(const QString& line);

    QStringList lines() const;
    int lineCount() const { return int(m_blocks.size()) * BlockLines + m_recent.size(); }

    // Writes every line as UTF-16 (with byte-order mark), one line per CRLF-ended
    // text line, replacing the file. False when the file cannot be opened.
    bool writeDump(const QString& path) const;

signals:
    // Sent once the line is kept and before the oldest lines are dropped.
    void lineAdded(const QString& line, LogBuffer::Channel channel);

private:
    void add(const QString& line, Channel channel);

    // The newest lines as they came; every BlockLines of them are packed into one
    // compressed block. The lines are markup that repeats itself, and a full
    // memory then takes a few hundred kilobytes instead of some megabytes that
    // would grow through the first hours of a session.
    static constexpr int BlockLines = 250;
    static_assert(MemoryTrim % BlockLines == 0, "the oldest lines are dropped in whole blocks");
    static_assert(MemoryLimit >= MemoryTrim + BlockLines, "a trim never takes the newest lines");

    void packRecent();

    QStringList m_recent;
    std::deque<QByteArray> m_blocks;
};
