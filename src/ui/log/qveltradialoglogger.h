#pragma once

#include <QDialog>
#include <QScopedPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/htmllogfile.h"
#include "core/logbuffer.h"

class QAbstractButton;
class QEvent;
class QFileDialog;
class QShowEvent;

namespace Ui {
class QVeltraDialogLogger;
}

// The one log of the module: every diagnostic line arrives here. The lines are
// kept in a bounded buffer, which the HTML file "KRIX.log" (filtered by the file
// level) and this window follow each on its own; the buffer is dumped to
// "KRIX.wrn" when the hardware fails. The window shows service staff the lines
// that arrive while it is open.
class QVeltraDialogLogger : public QDialog
{
    Q_OBJECT
public:
    // Above this many lines the oldest are dropped, this many at a time.
    static constexpr int MemoryLimit = LogBuffer::MemoryLimit;
    static constexpr int MemoryTrim = LogBuffer::MemoryTrim;
    // The window's list is kept short the same way, so that adding stays cheap;
    // the whole history is in the memory list.
    static constexpr int ListLimit = 500;
    static constexpr int ListTrim = 166;

    explicit QVeltraDialogLogger(QWidget* parent = nullptr);
    ~QVeltraDialogLogger() override;

    void addLine(const QString& line);
    void addAdvancedLine(const QString& line);
    // Opens the HTML log file (the files of earlier runs are kept, see
    // HtmlLogFile) or closes it.
    void setFileLogging(bool enabled);

    QStringList lines() const { return m_buffer.lines(); }

    // Writes the memory list as UTF-16 (with byte-order mark), one line per
    // CRLF-ended text line. False when the file cannot be opened.
    bool writeDump(const QString& path) const;

    // HtmlLogFile::defaultFolder(): "VELTRA/KRIX" in the user's generic data folder.
    static QString defaultLogFolder();
    // Where KRIX.log and KRIX.wrn go; an empty text restores the default.
    void setLogFolder(const QString& folder) { m_logFolder = folder; }
    QString logFolder() const;

    // The level of the HTML file (0 none, 1 standard lines, 2 all lines), as
    // the settings give it: the window hands it in and again when it changes.
    void setFileLevel(int level) { m_file.setLevel(level); }
    int fileLevel() const { return m_file.level(); }

    // The "Advanced log" box: advanced lines reach the window only while checked.
    bool advancedShown() const;

    // Asks where to save a copy of the log; an empty text means cancelled. Tests
    // hand in their own; an empty function restores the file dialog.
    typedef std::function<QString(QWidget* parent)> SavePathAsker;
    void setSavePathAsker(SavePathAsker asker);
    // The file dialog "Save log file as", opened on the documents folder.
    static QString askSavePath(QWidget* parent);
    // Makes `dialog` a save dialog: it asks before replacing a file and adds
    // ".txt" to a name typed without a suffix.
    static void setUpSaveDialog(QFileDialog& dialog);

public slots:
    void saveToFile();
    void autoSaveWarning();

protected slots:
    void buttonBoxClick(QAbstractButton* button);
    void showEvent(QShowEvent* event) override;
    void changeLogLevel();
    void changeScroll();

protected:
    // The window is built before the language is known: its texts follow every
    // change of language.
    void changeEvent(QEvent* event) override;

private:
    void lineArrived(const QString& line, LogBuffer::Channel channel);
    void showLine(const QString& line);

    QScopedPointer<Ui::QVeltraDialogLogger> m_ui;

    // The file subscribes before the window, so that a line is written before
    // it is shown.
    LogBuffer m_buffer;
    HtmlLogFile m_file{m_buffer};

    QString m_logFolder;
    SavePathAsker m_savePathAsker;
    // The dialog settings are read once: "log/level" on the first advanced line,
    // the geometry and "Auto scroll" on the first line the window takes.
    bool m_firstLine = true;
    bool m_firstAdvancedLine = true;
};
