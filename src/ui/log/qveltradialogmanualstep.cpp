#include "ui/log/qveltradialogmanualstep.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSettings>

#include "core/qveltrahelper.h"
#include "ui/log/toolwindow.h"
#include "ui_qveltradialogmanualstep.h"

namespace {

const char* const positionKey = "manualStep/position";

} // namespace

QVeltraDialogManualStep::QVeltraDialogManualStep(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraDialogManualStep)
{
    m_ui->setupUi(this);
    // Set now rather than at the first show: changing the flags of a window that
    // is being shown re-creates it.
    setWindowFlags(ToolWindow::flags(windowFlags()));

    // The status buttons are disabled only so that nobody can click them; greyed
    // text would make the status column hard to read, above all on teal.
    // Set on each button: the highlight's style sheet would drop an inherited palette.
    for (QRadioButton* radio : m_ui->groupBoxStatus->findChildren<QRadioButton*>()) {
        QPalette palette = radio->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
        radio->setPalette(palette);
    }

    const struct
    {
        QPushButton* button;
        hardwareStatus status;
    } requests[] = {
        {m_ui->pushButtonDetecting, Detecting},
        {m_ui->pushButtonFlashing, Flashing},
        {m_ui->pushButtonReserving, Reserving},
        {m_ui->pushButtonPausing, Pausing},
        {m_ui->pushButtonStopping, Stopping},
        {m_ui->pushButtonArming, Arming},
        {m_ui->pushButtonArmingLowResolution, ArmingLowResolution},
        {m_ui->pushButtonWatchdog, Watchdog},
        {m_ui->pushButtonHardwareChanged, HardwareChanged},
        {m_ui->pushButtonRestarting, Restarting},
        {m_ui->pushButtonVoltages, Voltages},
        {m_ui->pushButtonSerialNumber, SerialNumber},
        {m_ui->pushButtonReadFlash, ReadFlash},
        {m_ui->pushButtonReadAdvancedFlash, ReadAdvancedFlash},
        {m_ui->pushButtonForceReadFlash, ForceReadFlash},
        {m_ui->pushButtonForceReadAdvancedFlash, ForceReadAdvancedFlash},
        {m_ui->pushButtonShootCounter, ShootCounter},
    };
    for (const auto& request : requests) {
        const hardwareStatus status = request.status;
        connect(request.button, &QPushButton::clicked, this, [this, status] { emit gotoStatus(status); });
    }
    connect(m_ui->pushButtonIncrementShootCounter, &QPushButton::clicked, this,
            [this] { emit gotoUnitStatus(m_serialNumber, IncrementShootCounter); });
    connect(m_ui->pushButtonreadFormatFlash, &QPushButton::clicked, this,
            &QVeltraDialogManualStep::requestFormatFlash);

    // A request is marked at once; the unit's own report moves the mark later.
    connect(this, &QVeltraDialogManualStep::gotoStatus, this, &QVeltraDialogManualStep::updateStatus);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QVeltraDialogManualStep::~QVeltraDialogManualStep()
{
    // A run that never opened the dialog stores back the place it had.
    restorePosition();
    QSettings().setValue(QLatin1String(positionKey), geometry());
}

void QVeltraDialogManualStep::restorePosition()
{
    // Not in the constructor: the main window builds the dialog before the
    // application has its name, that is before the dialog settings can be found.
    if (m_positionRestored)
        return;
    m_positionRestored = true;
    const QRect position = QSettings().value(QLatin1String(positionKey), QRect()).toRect();
    if (position.isEmpty())
        return;
    // A tool window has no task-bar entry: one left on a screen that is gone
    // could not be brought back. The title bar must land on a screen.
    if (!QGuiApplication::screenAt(QPoint(position.center().x(), position.top())))
        return;
    setGeometry(position);
}

void QVeltraDialogManualStep::setFormatFlashConfirmation(Confirmation confirmation)
{
    m_formatFlashConfirmation = std::move(confirmation);
}

void QVeltraDialogManualStep::requestFormatFlash()
{
    if (m_formatFlashConfirmation && m_formatFlashConfirmation(this))
        emit gotoStatus(FormatFlash);
}

void QVeltraDialogManualStep::updateStatus(hardwareStatus status)
{
    if (int(status) >= 1000)
        return;
    const QList<QRadioButton*> buttons = findChildren<QRadioButton*>();
    for (QRadioButton* button : buttons) {
        bool isNumber = false;
        const int value = button->whatsThis().toInt(&isNumber);
        const bool current = isNumber && value == int(status);
        // The buttons are not exclusive, so that a status without a button
        // (NoSpace) leaves none checked rather than the previous one. Only
        // the buttons that change are touched: a style sheet set again costs
        // a re-polish, and a unit may report thousands of statuses a second.
        if (button->isChecked() != current)
            button->setChecked(current);
        const QString sheet = current ? QStringLiteral("background: Teal") : QString();
        if (button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
    }
}

QString QVeltraDialogManualStep::shownText(const QString& data)
{
    if (data.size() <= kShownCharacters)
        return data;
    return data.left(kShownCharacters)
        + tr("\n[... %n more characters not shown]", nullptr, data.size() - kShownCharacters);
}

void QVeltraDialogManualStep::showReadData()
{
    if (m_readDataShown)
        return;
    m_readDataShown = true;
    m_ui->plainTextEditReadData->setPlainText(shownText(m_readData));
}

void QVeltraDialogManualStep::setReadData(const QString& data)
{
    m_readData = data;
    m_readDataShown = false;
    if (isVisible())
        showReadData();
    if (!data.contains(QLatin1String("serialNumber")))
        return;
    const QVariant value =
        QVeltraHelper::findCommandValue(QJsonDocument::fromJson(data.toUtf8()), QStringLiteral("serialNumber"));
    // A text that only mentions the word (not JSON, or no such key) must not
    // make the increment address no unit at all: the last unit read stays.
    const QString serial = value.toString();
    if (!serial.isEmpty())
        m_serialNumber = serial;
}

void QVeltraDialogManualStep::showEvent(QShowEvent* event)
{
    showReadData();
    restorePosition();
    if (ToolWindow::restoreFlags(this))
        return;
    QDialog::showEvent(event);
}
