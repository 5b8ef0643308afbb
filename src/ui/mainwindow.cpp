/*
 * Implements the frameless panel: the constructor builds the form, both grips, the status rows,
 * the sensor session and the delivery, wires their signals to the gauge, the log and the manual
 * step dialog, then starts a timer chain: preStartupTest after 500 ms, startupTest a second later.
 * Geometry follows one rule: resizeEvent forces the height wantedHeight gives the width, and
 * layoutChildren places every child for a size that obeys it. Service windows come from
 * ServiceWindows, built on first use or by buildSoon after the first show. closeEvent sets
 * m_closed, ends the session and flushes its queued calls; later timers and host commands then do
 * nothing.
 */
#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "acquisition/delivery.h"
#include "acquisition/droppedfiles.h"
#include "acquisition/patientbanner.h"
#include "acquisition/storagenotice.h"
#include "core/windowlayout.h"
#include "core/windowrows.h"
#include "core/qveltrahelper.h"
#include "config/qveltranev5uparameters.h"
#include "platform/devicearrivalmonitor.h"
#include "ui/widgets/statusrows.h"
#include "ui/widgets/qveltraproportionalgrip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSizeGrip>

MainWindow::MainWindow(QWidget* parent, WindowServices services)
    : QMainWindow(parent)
    , m_services(std::move(services))
    , m_ui(new Ui::NEV5WClass)
    , m_service(std::make_unique<ServiceWindows>(this))
{
    m_ui->setupUi(this);
    // Hidden until preStartupTest has placed the window again; the children are only laid out for
    // the final size.
    m_ui->centralWidget->hide();
    m_service->moduleLog().setFileLogging(true);

    connect(m_ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    // String-based connections are checked only at run time: a changed signature leaves them
    // unconnected with a warning, not a build error.
    connect(m_ui->orientationWidget, SIGNAL(logText(QString)), this, SLOT(forwardToLog(QString)));
    connect(m_ui->orientationWidget, SIGNAL(logAdvancedText(QString)), this, SLOT(forwardToAdvancedLog(QString)));

    // Both grips exist; layoutChildren shows the one the layout asks for and hides the other.
    m_proportionalGrip = new QVeltraProportionalGrip(this);
    m_sizeGrip = new QSizeGrip(this);
    // Form widgets this panel does not use; retranslateTexts still gives them accessible names.
    for (QWidget* hidden : QList<QWidget*>{m_ui->pushButtonSensor1, m_ui->pushButtonSensor2, m_ui->pushButtonSensor3,
                                           m_ui->pushButtonSensor4, m_ui->labelSensor, m_ui->listWidgetImages,
                                           m_ui->labelNbImages, m_ui->labelImage, m_ui->pushButtonOK})
        hidden->hide();

    // Keyboard users reach the two buttons with Tab, setup first, and press
    // them with Space or Enter.
    for (QPushButton* button : {m_ui->pushButtonSetup, m_ui->pushButtonClose}) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(true);
    }
    setTabOrder(m_ui->pushButtonSetup, m_ui->pushButtonClose);

    // Must exist before restorePosition and showPatient, which read its line height and rows.
    m_rows = new StatusRows(m_ui->centralWidget);

    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    m_session = new SensorSession(*store, this);
    m_delivery = new Delivery(*store, this);
    // wireDelivery has the delivery follow m_session, so the session is created and wired first.
    wireSession();
    wireDelivery();

    restorePosition();
    applyLanguage(store->language());
    applySettings();
    // Every later change in the store runs applySettings again, which also refreshes the patient
    // row and title.
    connect(store, &QVeltraNEV5UParameters::changed, this, &MainWindow::applySettings);

    setAcceptDrops(true);
    // Frameless and on top from the first show: set on a shown window, the
    // flags would have its native window made anew.
    setWindowFlags((windowFlags() & ~Qt::WindowStaysOnBottomHint) | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The title names the patient too: the task bar shows it.
    showPatient();

    connect(m_ui->jaugeWidget, SIGNAL(gaugeDoubleClicked()), this, SLOT(gaugeDoubleClicked()));
    // The setup session changes the language through applyLanguage, so translators and code-set
    // texts stay in step.
    m_setup = std::make_unique<SetupSession>(SetupSession::Window{
        this, m_ui->jaugeWidget, m_service.get(), m_session,
        [this](const QString& language) { applyLanguage(language); }});
    connect(m_ui->pushButtonSetup, SIGNAL(clicked()), this, SLOT(doSetup()));
    // The service password prompt gates FormatFlash; ServiceWindows hands it to the manual step
    // dialog whenever that is built.
    m_service->setFormatFlashConfirmation(SetupSession::askServicePassword);

    QTimer::singleShot(500, this, &MainWindow::preStartupTest);
}

MainWindow::~MainWindow()
{
    // Units may run threads of their own: they stop before the window goes.
    m_session->end();
    // ServiceWindows deletes both dialogs; resetting it here does so while the form still exists.
    m_service.reset();
    delete m_ui;
}

void MainWindow::wireSession()
{
    SensorSession* session = m_session;
    session->setClock(m_services.clock);
    connect(session, &SensorSession::logLine, this, &MainWindow::forwardToLog);
    connect(session, &SensorSession::logAdvancedLine, this, &MainWindow::forwardToAdvancedLog);
    connect(session, &SensorSession::warningDue, this, [this] { m_service->moduleLog().autoSaveWarning(); });
    connect(session, &SensorSession::statusShown, m_ui->jaugeWidget, &QVeltraCircleWidget::statusChanged);
    // Statuses coalesce: the zero-interval single shot starts only when idle, so three statuses
    // entered in one loop turn give one timeout, which shows currentStatus(), the last of them.
    // manualStep() builds the dialog if it is not yet built.
    connect(session, &SensorSession::statusEntered, this, [this] {
        if (!m_manualStepStatus.isActive())
            m_manualStepStatus.start();
    });
    m_manualStepStatus.setSingleShot(true);
    m_manualStepStatus.setInterval(0);
    connect(&m_manualStepStatus, &QTimer::timeout, this,
            [this] { manualStep().updateStatus(m_session->currentStatus()); });
    // Each read text builds the manual step dialog if needed and replaces its shown data.
    connect(session, &SensorSession::dataRead, this, &MainWindow::dataRead);
    // The window's signals tell what the cycle asks of the units.
    connect(session, &SensorSession::gotoStatus, this, &MainWindow::gotoStatus);
    connect(session, &SensorSession::gotoUnitStatus, this, &MainWindow::gotoUnitStatus);
    connect(session, &SensorSession::setHardwareParameter, this, &MainWindow::setHardwareParameter);
    // Service staff ask the units for any status by hand.
    connect(m_service.get(), &ServiceWindows::gotoStatus, session, &SensorSession::requestStatus);
    connect(m_service.get(), &ServiceWindows::gotoUnitStatus, session, &SensorSession::requestUnitStatus);
}

void MainWindow::wireDelivery()
{
    Delivery* delivery = m_delivery;
    delivery->follow(m_session);
    delivery->setFreeSpaceProbe(m_services.freeSpace);
    // Asked when a rebuild is launched, so it gives the frame geometry and orientation of that
    // moment, not of wiring time.
    delivery->setPlacementSource([this] {
        return RebuildLauncher::Placement{frameGeometry(), int(m_ui->orientationWidget->sensorOrientation())};
    });
    delivery->rebuilds().setNotifier([this](const QString& title, const QString& text) {
        m_services.message(WindowServices::MessageKind::Warning, this, title, text);
    });
    connect(delivery, &Delivery::logLine, this, &MainWindow::forwardToLog);
    connect(delivery, &Delivery::logAdvancedLine, this, &MainWindow::forwardToAdvancedLog);
    connect(delivery, &Delivery::arriving, this, [] { QApplication::beep(); });
    // The dose stays on the gauge until the next image or until the user moves
    // on: an assistant must be able to read it, also after a sensor fault.
    connect(delivery, &Delivery::displayReady, m_ui->jaugeWidget, &QVeltraCircleWidget::showAcquisition);
    connect(delivery, &Delivery::storageReported, this, &MainWindow::reportDiskProblem);
    connect(delivery, &Delivery::dropRefused, this, [this](const QString& title, const QString& message) {
        m_services.message(WindowServices::MessageKind::Warning, this, title, message);
    });
    // The outbox count is ignored; only the text reaches the PACS row.
    connect(delivery, &Delivery::outboxChanged, this, [this](int, const QString& text) { showPacsStatus(text); });
}

void MainWindow::applySettings()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    const bool demo = store->boolValue(Setting::DemoMode);
    QVeltraCircleWidget* gauge = m_ui->jaugeWidget;
    // The store's restart flag makes both widgets skip their start-up tour.
    gauge->setStartupTourSkipped(store->restart);
    gauge->setDemoMode(demo);
    // The patient may have changed with the settings; showPatient also clears the gauge's stored
    // image then.
    showPatient();
    QVeltraOrientationWidget* orientation = m_ui->orientationWidget;
    orientation->setStartupTourSkipped(store->restart);
    orientation->setStartupHeadMode(store->headMode);
    orientation->setDemoMode(demo);
    orientation->setNfoCountShown(store->showsNfoCount());
    orientation->setWatchedFolder(store->imageFolder());
    m_service->moduleLog().setFileLevel(store->intValue(Setting::LogLevel));
}

void MainWindow::showPacsStatus(const QString& text)
{
    // The window grows by the row or gives it back.
    if (m_rows->showPacs(text))
        resize(width(), wantedHeight(width()));
    layoutChildren();
}

void MainWindow::showPatient()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    const PatientBanner banner = PatientBanner::of(store->patient, store->idPatient);
    // Without an application name the title uses a fixed name.
    const QString application =
        QCoreApplication::applicationName().isEmpty() ? QStringLiteral("KRIX") : QCoreApplication::applicationName();
    setWindowTitle(banner.windowTitle(application));
    // Another patient handed over: the last image's dose is no longer theirs.
    if (m_rows->showPatient(banner))
        m_ui->jaugeWidget->clearStoredImage();
}

void MainWindow::retranslateTexts()
{
    struct Named
    {
        QWidget* widget;
        QString name;
        QString description;
    };
    const QList<Named> named = {
        {m_ui->pushButtonSetup, tr("Settings"), tr("Opens the settings of the sensors and of the images.")},
        {m_ui->pushButtonClose, tr("Close KRIX"), tr("Ends the acquisition module.")},
        {m_ui->pushButtonSensor1, tr("Sensor 1"), QString()},
        {m_ui->pushButtonSensor2, tr("Sensor 2"), QString()},
        {m_ui->pushButtonSensor3, tr("Sensor 3"), QString()},
        {m_ui->pushButtonSensor4, tr("Sensor 4"), QString()},
        {m_ui->labelSensor, tr("Sensor"), QString()},
        {m_ui->listWidgetImages, tr("Images"), QString()},
        {m_ui->labelNbImages, tr("Number of images"), QString()},
        {m_ui->labelImage, tr("Last image"), QString()},
        {m_ui->pushButtonOK, tr("Close"), QString()},
    };
    for (const Named& n : named) {
        // A form without one of these widgets is skipped rather than dereferenced.
        if (!n.widget)
            continue;
        n.widget->setAccessibleName(n.name);
        // Only the two buttons carry a description; a null description leaves the widget's current
        // one in place.
        if (!n.description.isNull())
            n.widget->setAccessibleDescription(n.description);
    }
    m_rows->retranslate();
    showPatient();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Any LanguageChange, from applyLanguage or elsewhere, sets the form's texts and the code-set
    // texts again.
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        retranslateTexts();
    }
}

int MainWindow::gaugeFigure() const
{
    // A missing or non-numeric property reads as 0 through QVariant::toInt.
    return m_ui->jaugeWidget->property("shapeGeometry").toInt();
}

void MainWindow::applyLanguage(const QString& language)
{
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), language);
    m_ui->retranslateUi(this);
    retranslateTexts();
}

int MainWindow::wantedHeight(int width) const
{
    // Panel height for the width plus the rows under it, which grow when the PACS row is shown.
    return WindowLayout::heightForWidth(width, gaugeFigure()) + WindowRows::height(m_rows->lineHeight(), m_rows->pacsShown());
}

void MainWindow::restorePosition()
{
    // A drag in progress would move the window away from the place set here.
    m_dragOrigin = QPoint();
    QRect rect = QVeltraNEV5UParameters::instance()->rectValue(Setting::LastPosition);
    // The stored height is not kept: it is derived from the stored width, so the ratio rule holds
    // from the start.
    rect.setHeight(wantedHeight(rect.width()));
    const bool shiftHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    // A top-left of (-1, -1) means no position is stored; Shift at start-up also asks for the
    // default place.
    if (!shiftHeld && rect.topLeft() != QPoint(-1, -1)) {
        setGeometry(rect);
    } else {
        const int width = maximumWidth();
        resize(width, wantedHeight(width));
        // With no screen, a 1280 by 800 area stands in for the available geometry.
        QScreen* screen = QGuiApplication::screens().value(0);
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
        // Centred horizontally: on an area 1920 wide at x 0 with a frame 400 wide, x is (1920 -
        // 400) / 2 = 760.
        move(available.left() + (available.width() - frameGeometry().width()) / 2, available.top());
        // The client geometry's top is set to the available top as well, after the frame was moved
        // there.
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
    // The layout picks one grip; both are set on each pass, so a switch between them leaves no
    // stale grip shown.
    QWidget* grip = l.proportionalGrip ? static_cast<QWidget*>(m_proportionalGrip) : static_cast<QWidget*>(m_sizeGrip);
    QWidget* other = l.proportionalGrip ? static_cast<QWidget*>(m_sizeGrip) : static_cast<QWidget*>(m_proportionalGrip);
    grip->setGeometry(l.grip);
    grip->show();
    // Raised over the gauge and the orientation widget so it stays reachable.
    grip->raise();
    other->hide();
    // The rows start below the panel's own height, without rows, and keep clear of the grip's
    // rectangle.
    const WindowRows rows = WindowRows::compute(width(), WindowLayout::heightForWidth(width(), gaugeFigure()),
                                                m_rows->lineHeight(), m_rows->pacsShown(), grip->geometry());
    m_rows->place(rows.patient, rows.pacs);
}

void MainWindow::preStartupTest()
{
    // Placed again now that the event loop has run and the window is shown.
    restorePosition();
    m_ui->centralWidget->show();
    ModuleLog& log = m_service->moduleLog();
    log.addLine(QVeltraNEV5UParameters::instance()->settingsFileName());
    // Plug-ins of a sensor restart detection, as a double click does.
    log.addAdvancedLine(m_session->watchDeviceArrivals());
    QTimer::singleShot(1000, this, &MainWindow::startupTest);
}

void MainWindow::reportDiskProblem(const StartupChecks::Report& report, const QString& note, bool tellUser)
{
    QString text = StorageNotice::text(report);
    if (!note.isEmpty())
        text += QStringLiteral("\n\n") + note;
    // Pending events run before the status changes and again before the message box appears.
    QCoreApplication::processEvents();
    m_session->enterStatus(NoSpace);
    // The gauge is told NoSpace again a second later; the QPointer turns that call into nothing if
    // the gauge is gone by then.
    QPointer<QVeltraCircleWidget> gauge = m_ui->jaugeWidget;
    QTimer::singleShot(1000, this, [gauge] {
        if (gauge)
            gauge->statusChanged(NoSpace);
    });
    QCoreApplication::processEvents();
    // The same problem with the same folder at the next restart of
    // detection is in the log; the user has been told already.
    if (tellUser)
        m_services.message(WindowServices::MessageKind::Critical, nullptr, tr("error"), text);
}

void MainWindow::startupTest()
{
    // The timer chain started in the constructor can fire after the close; it then starts nothing.
    if (!m_closed)
        m_session->startupTest();
}

void MainWindow::restartTest()
{
    if (!m_closed)
        m_session->restartTest();
}

void MainWindow::gaugeDoubleClicked()
{
    // Only while the gauge shows a detection status, and 100 ms later.
    if (isDetectionStatus(m_ui->jaugeWidget->currentStatus()))
        m_session->scheduleRestart(100);
}

void MainWindow::statusChanged(hardwareStatus status)
{
    m_session->unitStatusChanged(status);
}

void MainWindow::statusRejected()
{
    m_session->unitStatusRejected();
}

void MainWindow::dataRead(QString data)
{
    manualStep().setReadData(data);
}

void MainWindow::doSetup()
{
    m_setup->click(m_services.clickState());
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    // Arrival messages are only noticed; the base class still sees every message.
    if (DeviceArrivalMonitor::isArrivalMessage(eventType, message))
        m_session->deviceArrived();
    return QMainWindow::nativeEvent(eventType, message, result); // never consumed
}

void MainWindow::forwardToLog(QString text)
{
    m_service->moduleLog().addLine(text);
}

void MainWindow::forwardToAdvancedLog(QString text)
{
    m_service->moduleLog().addAdvancedLine(text);
}

void MainWindow::commandLineReceived(QString json)
{
    applyHostCommand(HostCommand::parse(json));
}

void MainWindow::applyHostCommand(const HostCommand& command)
{
    if (m_closed || !command.valid)
        return;
    // Every valid command raises the window, a close command too.
    raise();
    activateWindow();

    if (command.close) {
        // Not only this window: a message box or the setup dialog may be open,
        // waiting for a click that an unattended station never gets, and it
        // would keep the module running after the host asked it to end.
        QApplication::closeAllWindows();
        close();
        return;
    }

    if (command.language) {
        applyLanguage(*command.language);
        m_languageApplied = true;
    } else if (!m_languageApplied) {
        applyLanguage(QVeltraNEV5UParameters::instance()->language());
        m_languageApplied = true;
    }

    // The last orientation asked for holds: the widget's start-up tour only
    // shows the positions and leaves it alone.
    QVeltraOrientationWidget* orientation = m_ui->orientationWidget;
    // Left, and any value outside the four cases, gives OrientationLeft.
    auto orientationOf = [](HostCommand::Way way) {
        switch (way) {
        case HostCommand::Way::Up: return QVeltraOrientationWidget::OrientationUp;
        case HostCommand::Way::Down: return QVeltraOrientationWidget::OrientationDown;
        case HostCommand::Way::Right: return QVeltraOrientationWidget::OrientationRight;
        case HostCommand::Way::Left: break;
        }
        return QVeltraOrientationWidget::OrientationLeft;
    };
    // Applied in order, so with ways Up then Left the sensor ends Left.
    for (const HostCommand::Way way : command.ways)
        orientation->setSensorOrientation(orientationOf(way));
    if (command.imageFolder)
        checkHandedOverFolder();
    update();
}

void MainWindow::checkHandedOverFolder()
{
    // Before the units are loaded the start-up checks the folder anyway.
    if (m_closed || !m_session->isLoaded())
        return;
    m_delivery->checkHandedOverFolder(m_session);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    // The press point inside the window; moves keep it under the cursor.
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
    if ((event->buttons() & Qt::LeftButton) && !m_dragOrigin.isNull())
        move(event->globalPos() - m_dragOrigin);
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    // A grip resize ends any drag, so the next move does not jump by a stale offset.
    m_dragOrigin = QPoint();
    const int W = event->size().width();
    const int wanted = wantedHeight(W);
    if (event->size().height() == wanted) {
        QMainWindow::resizeEvent(event);
        layoutChildren();
        return;
    }
    // A height off the rule is replaced without painting; the resize sends a new event with the
    // wanted height, which lays the children out.
    setUpdatesEnabled(false);
    event->accept();
    resize(W, wanted);
    setUpdatesEnabled(true);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Stored before the base class decides, so even a refused close keeps the last place.
    QVeltraNEV5UParameters::instance()->setValue(Setting::LastPosition, geometry());
    QMainWindow::closeEvent(event);
    // A second close, or a refused one, ends nothing more.
    if (!event->isAccepted() || m_closed)
        return;
    // The module ends: from here no request reaches the units and their
    // statuses are dropped. Images they sent before they were disconnected
    // were exposed: they are stored now, before the event loop ends.
    m_closed = true;
    m_session->end();
    // Calls already queued for the session, images among them, are delivered now instead of in an
    // event loop that may not turn again.
    QCoreApplication::sendPostedEvents(m_session, QEvent::MetaCall);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The show() below sends a show event of its own; this flag keeps it from running the rest
    // again.
    if (m_adjustingFlags)
        return;
    if (!m_iconAsked) {
        // The icon file holds five pictures up to 256 pixels, read through an
        // image plug-in: once the window is on the screen, not before; so are
        // the service windows, which are not on it.
        m_iconAsked = true;
        // Loaded once the current events are done, after the first frame; buildSoon likewise waits
        // for the loop to turn.
        QTimer::singleShot(0, this, [this] { setWindowIcon(QIcon(QStringLiteral(":/NEV5W/NEV5W.ico"))); });
        m_service->buildSoon();
    }
    const Qt::WindowFlags wanted =
        (windowFlags() & ~Qt::WindowStaysOnBottomHint) | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    // Something changed the flags since the constructor set them; setting them re-creates the
    // native window hidden, so it is shown again.
    if (windowFlags() != wanted) {
        // Changing the flags hides the window; show it again, once.
        m_adjustingFlags = true;
        setWindowFlags(wanted);
        show();
        m_adjustingFlags = false;
    }
}

void MainWindow::imageAcquired(const QImage& image, const QString& info)
{
    m_session->unitImageAcquired(image, info);
}

void MainWindow::imageAndBlackAcquired(const QImage& image, const QImage& black, const QString& info)
{
    m_session->unitImageAndBlackAcquired(image, black, info);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags that DroppedFiles does not accept are left unaccepted, so the cursor shows the drop
    // refused.
    if (DroppedFiles::acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // Every URL goes to the delivery, which reports refused ones through dropRefused.
    m_delivery->addDrop(event->mimeData()->urls());
    event->acceptProposedAction();
}
