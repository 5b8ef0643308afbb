#pragma once

#include <QDialog>
#include <QFile>
#include <QScopedPointer>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

class QAbstractButton;
class QShowEvent;

namespace Ui {
class QVeltraDialogLogger;
}

// The one log of the module: every diagnostic line arrives here, is kept in a
// bounded memory list, written to the HTML file "KRIX.log" (filtered by the
// file level) and dumped to "KRIX.wrn" when the hardware fails. The same object
// is the log window shown to service staff.
class QVeltraDialogLogger : public QDialog
{
    Q_OBJECT
public:
    // Above this many lines the oldest are dropped, this many at a time.
    static constexpr int MemoryLimit = 10000;
    static constexpr int MemoryTrim = 500;
    // The window's list is kept short the same way, so that adding stays cheap;
    // the whole history is in the memory list.
    static constexpr int ListLimit = 500;
    static constexpr int ListTrim = 166;

    explicit QVeltraDialogLogger(QWidget* parent = nullptr);
    ~QVeltraDialogLogger() override;

    void addLine(const QString& line);
    void addAdvancedLine(const QString& line);
    // Opens (truncating) or closes the HTML log file.
    void setFileLogging(bool enabled);

    QStringList lines() const { return m_lines; }

    // Writes the memory list as UTF-16 (with byte-order mark), one line per
    // CRLF-ended text line. False when the file cannot be opened.
    bool writeDump(const QString& path) const;

    // "VELTRA/KRIX" inside the user's generic data folder, created on the way;
    // when a level cannot be made, the deepest folder reached.
    static QString defaultLogFolder();
    // Where KRIX.log and KRIX.wrn go; an empty text restores the default.
    void setLogFolder(const QString& folder) { m_logFolder = folder; }
    QString logFolder() const;

    // The level of the HTML file (0 none, 1 standard lines, 2 all lines), as
    // the settings give it: the window hands it in and again when it changes.
    void setFileLevel(int level) { m_fileLevel = level; }
    int fileLevel() const { return m_fileLevel; }

    // The "Advanced log" box: advanced lines reach the window only while checked.
    bool advancedShown() const;

    // Asks where to save a copy of the log; an empty text means cancelled. Tests
    // hand in their own; an empty function restores the file dialog.
    typedef std::function<QString(QWidget* parent)> SavePathAsker;
    void setSavePathAsker(SavePathAsker asker);
    // The file dialog "Save log file as", opened on the documents folder.
    static QString askSavePath(QWidget* parent);

public slots:
    void saveToFile();
    void autoSaveWarning();

protected slots:
    void buttonBoxClick(QAbstractButton* button);
    void showEvent(QShowEvent* event) override;
    void changeLogLevel();
    void changeScroll();

private:
    void writeLine(const QString& line);
    void showLine(const QString& line);
    void trimMemory();

    QScopedPointer<Ui::QVeltraDialogLogger> m_ui;

    QStringList m_lines;
    QScopedPointer<QFile> m_logFile;
    QScopedPointer<QTextStream> m_logStream;

    QString m_logFolder;
    int m_fileLevel = 0;
    SavePathAsker m_savePathAsker;
    // The dialog settings are read once, on the first line of each path.
    bool m_firstLine = true;
    bool m_firstAdvancedLine = true;
};
