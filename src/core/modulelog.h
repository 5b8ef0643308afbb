#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/htmllogfile.h"
#include "core/logbuffer.h"

// The one log of the module without its window: every diagnostic line arrives
// here and is kept in a bounded buffer, which the HTML file "KRIX.log"
// (filtered by the file level) follows; the buffer is dumped to "KRIX.wrn" when
// the hardware fails. The log window (QVeltraDialogLogger) follows it too, but
// is built only when it is needed: the log keeps every line without it.
class ModuleLog : public QObject
{
    Q_OBJECT
public:
    explicit ModuleLog(QObject* parent = nullptr);
    ~ModuleLog() override;

    void addLine(const QString& line);
    void addAdvancedLine(const QString& line);

    const LogBuffer& buffer() const { return m_buffer; }
    QStringList lines() const { return m_buffer.lines(); }

    // Whether a line has arrived through each channel: a window built later
    // takes up the state it would have come to had it seen them.
    bool hasHadLine(LogBuffer::Channel channel) const
    {
        return channel == LogBuffer::Channel::Advanced ? m_hadAdvancedLine : m_hadStandardLine;
    }

    // Opens the HTML log file (the files of earlier runs are kept, see
    // HtmlLogFile) or closes it.
    void setFileLogging(bool enabled);
    // The level of the HTML file (0 none, 1 standard lines, 2 all lines).
    void setFileLevel(int level) { m_file.setLevel(level); }
    int fileLevel() const { return m_file.level(); }

    // HtmlLogFile::defaultFolder(): "VELTRA/KRIX" in the user's generic data folder.
    static QString defaultLogFolder() { return HtmlLogFile::defaultFolder(); }
    // Where KRIX.log and KRIX.wrn go; an empty text restores the default.
    void setLogFolder(const QString& folder) { m_logFolder = folder; }
    QString logFolder() const;

    // Writes the memory list as UTF-16 (with byte-order mark), one line per
    // CRLF-ended text line. False when the file cannot be opened.
    bool writeDump(const QString& path) const { return m_buffer.writeDump(path); }
    // The dump beside KRIX.log, as the hardware's failure asks.
    void autoSaveWarning();

private:
    // The file subscribes before any window, so that a line is written before
    // it is shown.
    LogBuffer m_buffer;
    HtmlLogFile m_file{m_buffer};
    QString m_logFolder;
    bool m_hadStandardLine = false;
    bool m_hadAdvancedLine = false;
};
