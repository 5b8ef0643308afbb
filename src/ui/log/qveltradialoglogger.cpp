#include "ui/log/qveltradialoglogger.h"

#include <QEvent>
#include <QFileDialog>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "core/logline.h"
#include "ui/log/toolwindow.h"
#include "ui_qveltradialoglogger.h"

QVeltraDialogLogger::QVeltraDialogLogger(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraDialogLogger)
    , m_ownLog(new ModuleLog)
    , m_log(m_ownLog.data())
{
    setUp();
}

QVeltraDialogLogger::QVeltraDialogLogger(ModuleLog& log, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraDialogLogger)
    , m_log(&log)
{
    setUp();
    // Lines came before the window: it reads its settings as though it had
    // seen them. An advanced line counted as a line the window took only when
    // the box was checked, and nobody could click the box before now.
    if (log.hasHadLine(LogBuffer::Channel::Advanced))
        takeFirstAdvancedLine();
    if (log.hasHadLine(LogBuffer::Channel::Standard)
        || (log.hasHadLine(LogBuffer::Channel::Advanced) && advancedShown()))
        takeFirstLine();
}

void QVeltraDialogLogger::setUp()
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
    connect(&m_log->buffer(), &LogBuffer::lineAdded, this, &QVeltraDialogLogger::lineArrived);
}

QVeltraDialogLogger::~QVeltraDialogLogger()
{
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

void QVeltraDialogLogger::lineArrived(const QString& line, LogBuffer::Channel channel)
{
    if (channel == LogBuffer::Channel::Advanced) {
        if (m_firstAdvancedLine)
            takeFirstAdvancedLine();
        // Unchecked, advanced lines pass the window by altogether: they do not
        // even count as its first line.
        if (!advancedShown())
            return;
    }

    if (m_firstLine)
        takeFirstLine();

    // A hidden window collects nothing: it shows only what arrived while it was open.
    if (!isHidden())
        showLine(line);
}

void QVeltraDialogLogger::takeFirstAdvancedLine()
{
    m_firstAdvancedLine = false;
    m_ui->checkBoxAdvanced->setChecked(QSettings().value(QStringLiteral("log/level"), 0).toInt() != 0);
}

void QVeltraDialogLogger::takeFirstLine()
{
    m_firstLine = false;
    QSettings dialogSettings;
    const QRect position = dialogSettings.value(QStringLiteral("log/position"), QRect(-1, -1, 0, 0)).toRect();
    if (!position.isEmpty())
        setGeometry(position);
    m_ui->checkBoxAutoScroll->setChecked(dialogSettings.value(QStringLiteral("log/scroll"), 1).toInt() != 0);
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

bool QVeltraDialogLogger::writeDump(const QString& path) const
{
    return m_log->writeDump(path);
}

void QVeltraDialogLogger::autoSaveWarning()
{
    m_log->autoSaveWarning();
}

QString QVeltraDialogLogger::askSavePath(QWidget* parent)
{
    QFileDialog dialog(parent, tr("Save log file as"), QString(), QString());
    dialog.setWindowFlags(ToolWindow::flags(dialog.windowFlags()));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.setNameFilters({tr("Text files (*.txt)"), tr("Any files (*)")});
    setUpSaveDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void QVeltraDialogLogger::setUpSaveDialog(QFileDialog& dialog)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
}

void QVeltraDialogLogger::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void QVeltraDialogLogger::saveToFile()
{
    const QString path = m_savePathAsker ? m_savePathAsker(this) : askSavePath(this);
    if (!path.isEmpty())
        writeDump(path);
    // Save hid the window; it comes back whatever the user chose.
    show();
}
