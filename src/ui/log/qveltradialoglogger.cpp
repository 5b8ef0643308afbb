#include "ui/log/qveltradialoglogger.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QListWidgetItem>
#include <QLocale>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTimer>

#include "core/logline.h"
#include "ui/log/toolwindow.h"
#include "ui_qveltradialoglogger.h"

namespace {

const char* const logFileName = "KRIX.log";
const char* const warningFileName = "KRIX.wrn";

const char* const htmlHeader[] = {
    "<!DOCTYPE html>",
    "<html>",
    "<head>",
    "<style>",
    "table, th, td {",
    "  border: 1px solid black;",
    "  border-collapse: collapse;",
    "  font-family: Arial, Helvetica, sans-serif;",
    "}",
    "  th {background-color: #808080; color: white;}",
    "  tr:nth-child(even) {background-color: #c0c0c0;}",
    "  tr:nth-child(odd) {background-color: #d5d5d5;}",
    "</style>",
    "</head>",
    "<table>",
    "<thead>",
    "<tr>",
    "<th>Date time</th>",
    "<th>Information</th>",
    "</tr>",
    "</thead>",
    "<tbody>",
};

// Enters `name` below `dir`, creating it when needed; stays put when neither works.
void enterFolder(QDir& dir, const QString& name)
{
    if (!dir.cd(name)) {
        dir.mkdir(name);
        dir.cd(name);
    }
}

} // namespace

QVeltraDialogLogger::QVeltraDialogLogger(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraDialogLogger)
{
    m_ui->setupUi(this);
    // Set now rather than at the first show: changing the flags of a window that
    // is being shown re-creates it.
    setWindowFlags(ToolWindow::flags(windowFlags()));

    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QWidget::hide);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QWidget::hide);
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &QVeltraDialogLogger::buttonBoxClick);
    connect(m_ui->checkBoxAdvanced, &QCheckBox::clicked, this, &QVeltraDialogLogger::changeLogLevel);
    connect(m_ui->checkBoxAutoScroll, &QCheckBox::clicked, this, &QVeltraDialogLogger::changeScroll);
}

QVeltraDialogLogger::~QVeltraDialogLogger()
{
    setFileLogging(false);
    QSettings().setValue(QStringLiteral("log/position"), geometry());
}

bool QVeltraDialogLogger::advancedShown() const
{
    return m_ui->checkBoxAdvanced->isChecked();
}

void QVeltraDialogLogger::setSavePathAsker(SavePathAsker asker)
{
    m_savePathAsker = std::move(asker);
}

QString QVeltraDialogLogger::defaultLogFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir dir(base);
    dir.mkpath(base);
    enterFolder(dir, QStringLiteral("VELTRA"));
    enterFolder(dir, QStringLiteral("KRIX"));
    return dir.absolutePath();
}

QString QVeltraDialogLogger::logFolder() const
{
    return m_logFolder.isEmpty() ? defaultLogFolder() : m_logFolder;
}

void QVeltraDialogLogger::addAdvancedLine(const QString& line)
{
    if (m_firstAdvancedLine) {
        m_firstAdvancedLine = false;
        m_ui->checkBoxAdvanced->setChecked(QSettings().value(QStringLiteral("log/level"), 0).toInt() != 0);
    }

    const QString marked = LogLineFormat::markAdvanced(line);
    if (advancedShown()) {
        addLine(marked);
        return;
    }
    m_lines.append(marked);
    writeLine(marked);
    // Advanced lines arrive far more often than standard ones; without the bound
    // here a long session with the box unchecked grows the list without limit.
    trimMemory();
}

void QVeltraDialogLogger::addLine(const QString& line)
{
    if (m_firstLine) {
        m_firstLine = false;
        QSettings dialogSettings;
        const QRect position =
            dialogSettings.value(QStringLiteral("log/position"), QRect(-1, -1, 0, 0)).toRect();
        if (!position.isEmpty())
            setGeometry(position);
        m_ui->checkBoxAutoScroll->setChecked(dialogSettings.value(QStringLiteral("log/scroll"), 1).toInt() != 0);
    }

    m_lines.append(line);
    writeLine(line);
    // A hidden window collects nothing: it shows only what arrived while it was open.
    if (!isHidden())
        showLine(line);
    trimMemory();
}

void QVeltraDialogLogger::showLine(const QString& line)
{
    QListWidget* list = m_ui->listWidgetLogger;
    const int rememberedRow = list->currentRow();

    LogLine parts = LogLineFormat::split(line);
    auto* item = new QListWidgetItem(parts.timeStamp + parts.text);
    if (parts.hasMarkup) {
        const LogLineItemStyle style = LogLineFormat::itemStyle(parts.styles);
        if (style.fontSet) {
            QFont font = item->font();
            if (style.bold)
                font.setWeight(QFont::Bold);
            if (style.italic)
                font.setItalic(true);
            if (style.underline)
                font.setUnderline(true);
            item->setFont(font);
        }
        if (style.alignment)
            item->setTextAlignment(int(style.alignment | Qt::AlignVCenter));
        if (style.hasColour) {
            // A word that names no colour paints black, whatever the style sheet's text colour.
            item->setForeground(QBrush(style.colour.isValid() ? style.colour : QColor(Qt::black), Qt::SolidPattern));
        }
    }
    list->addItem(item);

    if (m_ui->checkBoxAutoScroll->isChecked()) {
        list->setCurrentRow(list->count() - 1);
        list->scrollToBottom();
    } else {
        list->setCurrentRow(rememberedRow);
    }

    if (list->count() > ListLimit) {
        for (int i = 0; i < ListTrim; ++i)
            delete list->takeItem(0);
    }
}

void QVeltraDialogLogger::buttonBoxClick(QAbstractButton* button)
{
    switch (m_ui->buttonBox->buttonRole(button)) {
    case QDialogButtonBox::ResetRole:
        // Only the view: the memory list and the files keep every line.
        m_ui->listWidgetLogger->clear();
        break;
    case QDialogButtonBox::AcceptRole:
        // The window hides through accepted() first; the file dialog follows.
        QTimer::singleShot(50, this, &QVeltraDialogLogger::saveToFile);
        break;
    default:
        break;
    }
}

void QVeltraDialogLogger::showEvent(QShowEvent* event)
{
    if (ToolWindow::restoreFlags(this))
        return;
    QDialog::showEvent(event);
}

void QVeltraDialogLogger::changeLogLevel()
{
    QSettings().setValue(QStringLiteral("log/level"), m_ui->checkBoxAdvanced->isChecked() ? 1 : 0);
}

void QVeltraDialogLogger::changeScroll()
{
    QSettings().setValue(QStringLiteral("log/scroll"), m_ui->checkBoxAutoScroll->isChecked() ? 1 : 0);
}

void QVeltraDialogLogger::trimMemory()
{
    while (m_lines.size() > MemoryLimit)
        m_lines.erase(m_lines.begin(), m_lines.begin() + MemoryTrim);
}

void QVeltraDialogLogger::writeLine(const QString& line)
{
    if (!m_logStream)
        return;
    const QString row = LogLineFormat::htmlRow(line, m_fileLevel);
    // Not flushed line by line: the stream writes when its buffer fills and on close.
    if (!row.isEmpty())
        *m_logStream << row;
}

void QVeltraDialogLogger::setFileLogging(bool enabled)
{
    if (!enabled) {
        if (m_logStream) {
            *m_logStream << "</table>\n"
                         << "</tbody>\n"
                         << "</html>";
            m_logStream->flush();
            m_logStream.reset();
        }
        if (m_logFile) {
            m_logFile->close();
            m_logFile.reset();
        }
        return;
    }

    // A second call starts a fresh file rather than leaking the open one.
    setFileLogging(false);
    m_logFile.reset(new QFile(QDir(logFolder()).filePath(QLatin1String(logFileName))));
    // Every start begins a new file; a file that cannot be opened just logs nowhere.
    m_logFile->open(QIODevice::ReadWrite | QIODevice::Truncate);
    m_logStream.reset(new QTextStream(m_logFile.data()));

    QTextStream& out = *m_logStream;
    for (const char* text : htmlHeader)
        out << text << '\n';
    const QDate today = QDate::currentDate();
    const QLocale locale = QLocale::system();
    out << "<tr>\n<td><b>" << locale.toString(today, QStringLiteral("dd.MM.yyyy")) << "</b></td>\n";
    out << "<td><b>" << locale.toString(today, QStringLiteral("dddd dd MMMM yyyy")) << "</b></td></tr>\n";
}

bool QVeltraDialogLogger::writeDump(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    // Little-endian with a byte-order mark, the same bytes on every platform.
    out.setCodec(QTextCodec::codecForName("UTF-16LE"));
    out.setGenerateByteOrderMark(true);
    for (const QString& line : m_lines)
        out << line << "\r\n";
    out.flush();
    file.close();
    return true;
}

void QVeltraDialogLogger::autoSaveWarning()
{
    writeDump(QDir(logFolder()).filePath(QLatin1String(warningFileName)));
}

QString QVeltraDialogLogger::askSavePath(QWidget* parent)
{
    QFileDialog dialog(parent, tr("Save log file as"), QString(), QString());
    dialog.setWindowFlags(ToolWindow::flags(dialog.windowFlags()));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.setNameFilters({tr("Text files (*.txt)"), tr("Any files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void QVeltraDialogLogger::saveToFile()
{
    const QString path = m_savePathAsker ? m_savePathAsker(this) : askSavePath(this);
    if (!path.isEmpty())
        writeDump(path);
    // Save hid the window; it comes back whatever the user chose.
    show();
}
