#pragma once

#include <QDialog>
#include <QScopedPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/logbuffer.h"
#include "core/modulelog.h"

class QAbstractButton;
class QEvent;
class QFileDialog;
class QShowEvent;

namespace Ui {
class QVeltraDialogLogger;
}

// The log window: it shows service staff the lines of the module's log
// (ModuleLog) that arrive while it is open. Built with a log of its own, or
// over the module's log when the main window builds it, which may be long
// after the first lines: the log keeps them all the same.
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

    // A window with a log of its own.
    explicit QVeltraDialogLogger(QWidget* parent = nullptr);
    // A window over `log`, which outlives it.
    explicit QVeltraDialogLogger(ModuleLog& log, QWidget* parent = nullptr);
    ~QVeltraDialogLogger() override;

    ModuleLog& moduleLog() { return *m_log; }

    void addLine(const QString& line) { m_log->addLine(line); }
    void addAdvancedLine(const QString& line) { m_log->addAdvancedLine(line); }
    // Opens the HTML log file (the files of earlier runs are kept, see
    // HtmlLogFile) or closes it.
    void setFileLogging(bool enabled) { m_log->setFileLogging(enabled); }

    QStringList lines() const { return m_log->lines(); }

    // Writes the memory list as UTF-16 (with byte-order mark), one line per
    // CRLF-ended text line. False when the file cannot be opened.
    bool writeDump(const QString& path) const;

    // HtmlLogFile::defaultFolder(): "VELTRA/KRIX" in the user's generic data folder.
    static QString defaultLogFolder() { return ModuleLog::defaultLogFolder(); }
    // Where KRIX.log and KRIX.wrn go; an empty text restores the default.
    void setLogFolder(const QString& folder) { m_log->setLogFolder(folder); }
    QString logFolder() const { return m_log->logFolder(); }

    // The level of the HTML file (0 none, 1 standard lines, 2 all lines), as
    // the settings give it: the window hands it in and again when it changes.
    void setFileLevel(int level) { m_log->setFileLevel(level); }
    int fileLevel() const { return m_log->fileLevel(); }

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
    void setUp();
    void lineArrived(const QString& line, LogBuffer::Channel channel);
    // What the window reads from its settings with the first advanced line and
    // with the first line it takes.
    void takeFirstAdvancedLine();
    void takeFirstLine();
    void showLine(const QString& line);

    QScopedPointer<Ui::QVeltraDialogLogger> m_ui;

    // The window's own log, when it was given none.
    QScopedPointer<ModuleLog> m_ownLog;
    ModuleLog* m_log = nullptr;

    SavePathAsker m_savePathAsker;
    // The dialog settings are read once: "log/level" on the first advanced line,
    // the geometry and "Auto scroll" on the first line the window takes.
    bool m_firstLine = true;
    bool m_firstAdvancedLine = true;
};
