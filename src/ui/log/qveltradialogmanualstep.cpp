#include "ui/log/qveltradialogmanualstep.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>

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
    makeRequestsScroll();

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

// The two columns of buttons are taller than a laptop's screen: they scroll,
// while the result, the elapsed time and Close stay in view.
void QVeltraDialogManualStep::makeRequestsScroll()
{
    // The two group boxes move to a layout of the same name inside the area.
    QBoxLayout* form = m_ui->horizontalLayout_2;
    m_ui->gridLayout_3->removeItem(form);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("requestsContent"));
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(form->contentsMargins());
    columns->addWidget(m_ui->groupBoxAction);
    columns->addWidget(m_ui->groupBoxStatus);
    delete form;
    columns->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_ui->horizontalLayout_2 = columns;

    m_requestsArea = new QScrollArea(this);
    m_requestsArea->setObjectName(QStringLiteral("scrollAreaRequests"));
    m_requestsArea->setFrameShape(QFrame::NoFrame);
    m_requestsArea->setWidgetResizable(true);
    m_requestsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_requestsArea->setWidget(content);
    // Enough for a few rows of buttons beside the result.
    m_requestsArea->setMinimumHeight(fontMetrics().height() * 8);
    m_ui->gridLayout_3->addWidget(m_requestsArea, 0, 0);
    m_ui->gridLayout_3->setRowStretch(0, 3);
    m_ui->gridLayout_3->setRowStretch(1, 1);
    fitRequestsWidth();

    // The columns at full height where the screen allows, never taller than it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 720);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int lines = fontMetrics().height();
    const QSize wanted(minimumSizeHint().width(), minimumSizeHint().height() - m_requestsArea->minimumHeight()
                                                      + content->sizeHint().height() + 8 * lines);
    resize(wanted.boundedTo(QSize(area.width(), area.height() - titleBar - 16)).expandedTo(minimumSizeHint()));
}

// The columns never scroll sideways: the area is as wide as they are, with
// room for the vertical scroll bar.
void QVeltraDialogManualStep::fitRequestsWidth()
{
    if (!m_requestsArea || !m_requestsArea->widget())
        return;
    QWidget* content = m_requestsArea->widget();
    const int bar = m_requestsArea->verticalScrollBar()->sizeHint().width();
    m_requestsArea->setMinimumWidth(content->minimumSizeHint().width() + bar + 2 * m_requestsArea->frameWidth());
}

void QVeltraDialogManualStep::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LanguageChange:
        m_ui->retranslateUi(this);
        fitRequestsWidth();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        fitRequestsWidth();
        break;
    default:
        break;
    }
    QDialog::changeEvent(event);
}

void QVeltraDialogManualStep::placeBeside(const QWidget* window)
{
    restorePosition();
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Before the first show the window system has not told the frame yet.
    QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull()) {
        const int border = 4;
        frame = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
    }
    const QSize least = minimumSize().expandedTo(minimumSizeHint()).grownBy(frame);
    const QSize size = this->size().expandedTo(least.shrunkBy(frame)).grownBy(frame).boundedTo(area.size());

    // Candidate frames around `clear`: right of it, left of it, below it, and
    // at the screen's right edge above it; the first that fits on the screen
    // without touching `clear` is taken.
    auto fits = [&](const QRect& r) {
        return r.width() >= least.width() && r.height() >= least.height() && area.contains(r);
    };
    auto place = [&](const QRect& clear, QRect* found) {
        const QRect candidates[] = {
            QRect(QPoint(clear.right() + 1, area.top()), size),
            QRect(QPoint(clear.left() - size.width(), area.top()), size),
            QRect(area.right() + 1 - size.width(), clear.bottom() + 1, size.width(),
                  qMin(size.height(), area.bottom() - clear.bottom())),
            QRect(area.right() + 1 - size.width(), area.top(), size.width(),
                  qMin(size.height(), clear.top() - area.top())),
        };
        for (const QRect& r : candidates) {
            if (fits(r) && !r.intersects(clear)) {
                *found = r;
                return true;
            }
        }
        return false;
    };

    const QRect current = QRect(geometry().topLeft(), this->size().expandedTo(least.shrunkBy(frame))).marginsAdded(frame);
    const QRect windowFrame = window->frameGeometry();
    QRect buttons;
    for (const QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>())
        buttons |= QRect(box->mapToGlobal(QPoint(0, 0)), box->size());

    if (area.contains(current) && !current.intersects(windowFrame))
        return;
    QRect target;
    if (!place(windowFrame, &target)) {
        if (area.contains(current) && !current.intersects(buttons))
            return;
        if (buttons.isNull() || !place(buttons, &target))
            return;
    }
    setGeometry(target.marginsRemoved(frame));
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
