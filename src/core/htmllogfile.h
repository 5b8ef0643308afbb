#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QScopedPointer>
#include <QString>

class LogBuffer;

// "KRIX.log": the lines of a log buffer as rows of an HTML table (UTF-8), each
// written at the level in force when it arrives (0 none, 1 standard lines,
// anything else all lines). The level is handed in; the file never reads the
// settings itself.
//
// Each row reaches the file in one write as soon as it arrives, so that a crash
// loses no line and leaves no half row. The file of the previous run is kept:
// opening moves the older files one generation back (KRIX.log becomes
// KRIX.1.log, KRIX.1.log becomes KRIX.2.log, ...; the oldest beyond keptFiles
// goes). A file that would grow past the size limit is ended and moved back the
// same way, and the run goes on in a fresh KRIX.log.
class HtmlLogFile : public QObject
{
    Q_OBJECT
public:
    static QString fileName() { return QStringLiteral("KRIX.log"); }

    // Older files kept beside the current one.
    static constexpr int keptFiles = 4;
    // About 1800 acquisitions at the advanced level; 20 MiB with the kept files.
    static constexpr qint64 defaultSizeLimit = 4 * 1024 * 1024;

    // "VELTRA/KRIX" inside the user's generic data folder, created on the way;
    // when a level cannot be made, the deepest folder reached. KRIX.log and the
    // buffer's dumps lie there unless told otherwise.
    static QString defaultFolder();

    // The name of the older file of the given generation (1 the newest) beside
    // `path`: "KRIX.1.log" for "KRIX.log".
    static QString olderFilePath(const QString& path, int generation);

    // Follows `buffer` for as long as both live; writes nothing until opened.
    explicit HtmlLogFile(const LogBuffer& buffer, QObject* parent = nullptr);
    ~HtmlLogFile() override;

    void setLevel(int level) { m_level = level; }
    int level() const { return m_level; }

    // A file is moved back once a row would take it past this many bytes.
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    qint64 sizeLimit() const { return m_sizeLimit; }

    // Moves the files of earlier runs back a generation and starts a new file
    // at `path` with the table's header and today's date row. A file that
    // cannot be made logs nowhere, silently: the log must never stop the program.
    void open(const QString& path);
    // Ends the table and closes the file; nothing when it is not open.
    void close();
    bool isOpen() const { return !m_path.isEmpty(); }

    // The row of one line at the current level; nothing while closed.
    void writeLine(const QString& line);

private:
    void start(const QString& firstRow);
    void moveOlderFilesBack();
    bool put(const QByteArray& bytes);

    QString m_path;
    QScopedPointer<QFile> m_file;
    qint64 m_size = 0;
    bool m_hasRows = false;
    qint64 m_sizeLimit = defaultSizeLimit;
    int m_level = 0;
};
