#pragma once

#include <QFile>
#include <QObject>
#include <QScopedPointer>
#include <QString>
#include <QTextStream>

class LogBuffer;

// "KRIX.log": the lines of a log buffer as rows of an HTML table, each written at
// the level in force when it arrives (0 none, 1 standard lines, anything else all
// lines). The level is handed in; the file never reads the settings itself.
class HtmlLogFile : public QObject
{
    Q_OBJECT
public:
    static QString fileName() { return QStringLiteral("KRIX.log"); }

    // "VELTRA/KRIX" inside the user's generic data folder, created on the way;
    // when a level cannot be made, the deepest folder reached. KRIX.log and the
    // buffer's dumps lie there unless told otherwise.
    static QString defaultFolder();

    // Follows `buffer` for as long as both live; writes nothing until opened.
    explicit HtmlLogFile(const LogBuffer& buffer, QObject* parent = nullptr);
    ~HtmlLogFile() override;

    void setLevel(int level) { m_level = level; }
    int level() const { return m_level; }

    // Starts a new file at `path` (the old content is dropped) with the table's
    // header and today's date row. A file that cannot be opened logs nowhere,
    // silently: the log must never stop the program.
    void open(const QString& path);
    // Ends the table and closes the file; nothing when it is not open.
    void close();
    bool isOpen() const { return bool(m_stream); }

    // The row of one line at the current level; nothing while closed.
    void writeLine(const QString& line);

private:
    QScopedPointer<QFile> m_file;
    QScopedPointer<QTextStream> m_stream;
    int m_level = 0;
};
