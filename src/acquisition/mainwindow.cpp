/*
 * Builds the frameless gauge window. It hides a fixed set of widgets, restores the stored position
 * with the height always derived from the width, and shows the central widget only after a 500 ms
 * delay that restores the position once more. Every resize is forced back to the height
 * WindowLayout gives for the width before the children are laid out. JSON command arrays can close
 * the window, switch the language and set the sensor orientation. The window saves its geometry on
 * close and drags itself with the left button.
 */
#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "acquisition/windowlayout.h"
#include "app/qveltrahelper.h"
#include "config/qveltranev5uparameters.h"
#include "widgets/qveltraproportionalgrip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QMouseEvent>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>

namespace {
// Process-wide: the first forwarded command object without "lang" applies the
// stored language; later ones leave the language alone.
bool s_languageApplied = false;
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_ui(new Ui::NEV5WClass), m_log(this)
{
    m_ui->setupUi(this);
    m_ui->centralWidget->hide();
    m_log.setFileLogging(true);

    connect(m_ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->orientationWidget, SIGNAL(logText(QString)), this, SLOT(forwardToLog(QString)));
    connect(m_ui->orientationWidget, SIGNAL(logAdvancedText(QString)), this, SLOT(forwardToAdvancedLog(QString)));

    // Both grips exist at once; layoutChildren() shows the one the layout asks for and hides the
    // other.
    m_proportionalGrip = new QVeltraProportionalGrip(this);
    m_sizeGrip = new QSizeGrip(this);
    for (QWidget* hidden : {static_cast<QWidget*>(m_ui->pushButtonSensor1), static_cast<QWidget*>(m_ui->pushButtonSensor2),
                            static_cast<QWidget*>(m_ui->pushButtonSensor3), static_cast<QWidget*>(m_ui->pushButtonSensor4),
                            static_cast<QWidget*>(m_ui->labelSensor), static_cast<QWidget*>(m_ui->listWidgetImages),
                            static_cast<QWidget*>(m_ui->labelNbImages), static_cast<QWidget*>(m_ui->labelImage),
                            static_cast<QWidget*>(m_ui->pushButtonOK)})
        hidden->hide();

    restorePosition();
    applyLanguage(QVeltraNEV5UParameters::instance()->language());

    setAcceptDrops(true);
    setWindowTitle(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("KRIX")
                                                                 : QCoreApplication::applicationName());

    QTimer::singleShot(500, this, &MainWindow::preStartupTest);
}

MainWindow::~MainWindow()
{
    delete m_ui;
}

int MainWindow::gaugeFigure() const
{
    return m_ui->jaugeWidget->property("shapeGeometry").toInt();
}

void MainWindow::applyLanguage(const QString& language)
{
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), language);
    m_ui->retranslateUi(this);
    setWindowTitle(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("KRIX")
                                                                 : QCoreApplication::applicationName());
}

void MainWindow::restorePosition()
{
    m_dragOrigin = QPoint();
    // The default (-1, -1, -1, -1) marks a missing stored position: its top-left is compared
    // against (-1, -1) below.
    QRect rect = QVeltraNEV5UParameters::instance()
                     ->value(QStringLiteral("GUI"), QStringLiteral("LastPosition"), QRect(-1, -1, -1, -1))
                     .toRect();
    // Only the stored width is used as it is; the height is recomputed from it and the gauge
    // figure, so a stored height never counts.
    rect.setHeight(WindowLayout::heightForWidth(rect.width(), gaugeFigure()));
    // Holding Shift at start-up, or having no stored position, gives the maximum width, centred at
    // the top of the first screen's available area. When no screen is found, 1280 x 800 is
    // assumed.
    const bool shiftHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    if (!shiftHeld && rect.topLeft() != QPoint(-1, -1)) {
        setGeometry(rect);
    } else {
        const int width = maximumWidth();
        resize(width, WindowLayout::heightForWidth(width, gaugeFigure()));
        QScreen* screen = QGuiApplication::screens().value(0);
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
        // The window is centred by its frame width, and then its own geometry's top is placed on
        // the top of the available area.
        move(available.left() + (available.width() - frameGeometry().width()) / 2, available.top());
        QRect top = geometry();
        top.moveTop(available.top());
        setGeometry(top);
    }
    layoutChildren();
}

void MainWindow::layoutChildren()
{
    const WindowLayout l = WindowLayout::compute(width(), height(), gaugeFigure());
    m_ui->pushButtonSetup->setGeometry(l.setupButton);
    m_ui->pushButtonClose->setGeometry(l.closeButton);
    m_ui->pushButtonSetup->setIconSize(QSize(l.iconSize, l.iconSize));
    m_ui->pushButtonClose->setIconSize(QSize(l.iconSize, l.iconSize));
    m_ui->jaugeWidget->setGeometry(l.gauge);
    m_ui->orientationWidget->move(l.orientation.topLeft());
    m_ui->orientationWidget->setFixedSize(l.orientation.size());
    // Exactly one grip is visible after each layout, and raise() keeps it above the children it
    // overlaps.
    QWidget* grip = l.proportionalGrip ? static_cast<QWidget*>(m_proportionalGrip) : static_cast<QWidget*>(m_sizeGrip);
    QWidget* other = l.proportionalGrip ? static_cast<QWidget*>(m_sizeGrip) : static_cast<QWidget*>(m_proportionalGrip);
    grip->setGeometry(l.grip);
    grip->show();
    grip->raise();
    other->hide();
    m_ui->pushButtonSetup->setAccessibleName(QStringLiteral("QEMSetup"));
    m_ui->pushButtonClose->setAccessibleName(QStringLiteral("QEMClose"));
}

void MainWindow::preStartupTest()
{
    // Runs 500 ms after construction: it restores the position a second time, then reveals the
    // central widget hidden in the constructor and logs the settings file name.
    restorePosition();
    m_ui->centralWidget->show();
    m_log.addLine(QVeltraNEV5UParameters::instance()->settingsFileName());
}

void MainWindow::forwardToLog(QString text)
{
    m_log.addLine(text);
}

void MainWindow::forwardToAdvancedLog(QString text)
{
    m_log.addAdvancedLine(text);
}

void MainWindow::commandLineReceived(QString json)
{
    const QJsonDocument command = QJsonDocument::fromJson(json.toUtf8());
    // A command array with zero or one element is ignored entirely, without even raising the
    // window.
    if (command.array().size() <= 1)
        return;
    raise();
    activateWindow();

    auto present = [&command](const char* key) {
        return !QVeltraHelper::findCommandValue(command, QString::fromLatin1(key)).isNull();
    };
    // "close" wins over every other key, and nothing else of that command is applied.
    if (QVeltraHelper::findCommandValue(command, QStringLiteral("close")).toBool()) {
        close();
        return;
    }

    const QVariant lang = QVeltraHelper::findCommandValue(command, QStringLiteral("lang"));
    // An explicit "lang" always applies. Without it, only the first command in the process applies
    // the stored language, because s_languageApplied is shared by every window.
    if (!lang.isNull()) {
        applyLanguage(lang.toString());
        s_languageApplied = true;
    } else if (!s_languageApplied) {
        applyLanguage(QVeltraNEV5UParameters::instance()->language());
        s_languageApplied = true;
    }

    QVeltraOrientationWidget* orientation = m_ui->orientationWidget;
    const QVeltraOrientationWidget::SensorOrientation before = orientation->sensorOrientation();
    static const struct { const char* key; QVeltraOrientationWidget::SensorOrientation value; } ways[] = {
        {"way_up", QVeltraOrientationWidget::OrientationUp},
        {"way_down", QVeltraOrientationWidget::OrientationDown},
        {"way_right", QVeltraOrientationWidget::OrientationRight},
        {"way_left", QVeltraOrientationWidget::OrientationLeft}};
    // Each present key sets the orientation in table order, so when several are present the last
    // wins: way_up together with way_left leaves OrientationLeft.
    for (const auto& way : ways) {
        if (present(way.key))
            orientation->setSensorOrientation(way.value);
    }
    const QVeltraOrientationWidget::SensorOrientation after = orientation->sensorOrientation();
    // The orientation widget is the timer's context, so the delayed call is dropped if the widget
    // is destroyed first.
    if (after != before) {
        // Set it once more later: the start-up tour or a click may have moved it
        // in between.
        QTimer::singleShot(3000, orientation, [orientation, after] { orientation->setSensorOrientation(after); });
    }
    update();
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    // A null origin means no drag. It is set on press and cleared on release and on every resize.
    m_dragOrigin = event->pos();
    QMainWindow::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragOrigin = QPoint();
    QMainWindow::mouseReleaseEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    // The press offset stays under the cursor. Pressed at (30, 10) with the cursor at (500, 200),
    // the window moves to (470, 190).
    if ((event->buttons() & Qt::LeftButton) && !m_dragOrigin.isNull())
        move(event->globalPos() - m_dragOrigin);
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    m_dragOrigin = QPoint();
    const int W = event->size().width();
    const int wanted = WindowLayout::heightForWidth(W, gaugeFigure());
    // With a wrong height, the event is accepted and resize() asks for (W, wanted). The
    // resizeEvent that follows then matches and lays out the children, and updates stay off
    // meanwhile so the wrong size is never painted.
    if (event->size().height() == wanted) {
        QMainWindow::resizeEvent(event);
        layoutChildren();
        return;
    }
    setUpdatesEnabled(false);
    event->accept();
    resize(W, wanted);
    setUpdatesEnabled(true);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // restorePosition() reads this back, using only its width and top-left.
    QVeltraNEV5UParameters::instance()->setValue(QStringLiteral("GUI"), QStringLiteral("LastPosition"), geometry());
    QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // setWindowFlags() and the show() below re-enter showEvent, and this flag stops that nested
    // call from adjusting the flags again.
    if (m_adjustingFlags)
        return;
    // Every other flag is kept; stay-on-bottom is dropped, and frameless and stay-on-top are
    // added.
    const Qt::WindowFlags wanted =
        (windowFlags() & ~Qt::WindowStaysOnBottomHint) | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (windowFlags() != wanted) {
        // Changing the flags hides the window; show it again, once.
        m_adjustingFlags = true;
        setWindowFlags(wanted);
        show();
        m_adjustingFlags = false;
    }
}
