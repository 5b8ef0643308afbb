#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "acquisition/acquisitionrecovery.h"
#include "acquisition/acquisitionwriter.h"
#include "acquisition/droppedfiles.h"
#include "acquisition/flatfieldcapture.h"
#include "acquisition/pacsoutbox.h"
#include "acquisition/rebuildlauncher.h"
#include "core/windowlayout.h"
#include "core/qveltrahelper.h"
#include "config/qveltranev5uparameters.h"
#include "platform/devicearrivalmonitor.h"
#include "veltraxrayhardware.h"
#include "ui/widgets/qveltraproportionalgrip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>

MainWindow::MainWindow(QWidget* parent, WindowServices services)
    : QMainWindow(parent), m_services(std::move(services)), m_ui(new Ui::NEV5WClass), m_log(this), m_manualStep(this)
{
    m_ui->setupUi(this);
    m_ui->centralWidget->hide();
    m_log.setFileLogging(true);

    connect(m_ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->orientationWidget, SIGNAL(logText(QString)), this, SLOT(forwardToLog(QString)));
    connect(m_ui->orientationWidget, SIGNAL(logAdvancedText(QString)), this, SLOT(forwardToAdvancedLog(QString)));

    m_proportionalGrip = new QVeltraProportionalGrip(this);
    m_sizeGrip = new QSizeGrip(this);
    for (QWidget* hidden : QList<QWidget*>{m_ui->pushButtonSensor1, m_ui->pushButtonSensor2, m_ui->pushButtonSensor3,
                                           m_ui->pushButtonSensor4, m_ui->labelSensor, m_ui->listWidgetImages,
                                           m_ui->labelNbImages, m_ui->labelImage, m_ui->pushButtonOK})
        hidden->hide();

    restorePosition();
    applyLanguage(QVeltraNEV5UParameters::instance()->language());
    applySettings();
    connect(QVeltraNEV5UParameters::instance(), &QVeltraNEV5UParameters::changed, this, &MainWindow::applySettings);

    setAcceptDrops(true);
    // Frameless and on top from the first show: set on a shown window, the
    // flags would have its native window made anew.
    setWindowFlags((windowFlags() & ~Qt::WindowStaysOnBottomHint) | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("KRIX")
                                                                 : QCoreApplication::applicationName());

    // Plug-ins of a sensor restart detection, as a double click does.
    m_deviceArrival = new DeviceArrivalMonitor(this);
    connect(m_deviceArrival, &DeviceArrivalMonitor::deviceArrived, this,
            [this] { QTimer::singleShot(1000, this, &MainWindow::restartTest); });

    connect(m_ui->jaugeWidget, SIGNAL(gaugeDoubleClicked()), this, SLOT(gaugeDoubleClicked()));
    m_setup = std::make_unique<SetupSession>(SetupSession::Window{
        this, m_ui->jaugeWidget, &m_log, &m_manualStep, &m_hardware,
        [this](hardwareStatus status) { emit gotoStatus(status); }, [this] { restartTest(); },
        [this](const QString& language) { applyLanguage(language); }});
    connect(m_ui->pushButtonSetup, SIGNAL(clicked()), this, SLOT(doSetup()));
    m_manualStep.setFormatFlashConfirmation(SetupSession::askServicePassword);
    // A flat-field calibration taken from the service windows drives the units through the window.
    FlatFieldRoute& calibration = FlatFieldRoute::instance();
    connect(&calibration, &FlatFieldRoute::gotoStatus, this, &MainWindow::gotoStatus);
    connect(&calibration, &FlatFieldRoute::setHardwareParameter, this, &MainWindow::setHardwareParameter);
    calibration.setSensorCheck([window = QPointer<MainWindow>(this)] { return window && !window->m_wiredUnits.isEmpty(); });

    // Every rebuild is watched: its lines reach the log, a failure the user.
    m_rebuilds = new RebuildLauncher(this);
    m_rebuilds->setPlacementSource([this] {
        return RebuildLauncher::Placement{frameGeometry(), int(m_ui->orientationWidget->sensorOrientation())};
    });
    m_rebuilds->setNotifier([this](const QString& title, const QString& text) {
        m_services.message(WindowServices::MessageKind::Warning, this, title, text);
    });
    connect(m_rebuilds, &RebuildLauncher::logLine, this, &MainWindow::forwardToLog);
    connect(m_rebuilds, &RebuildLauncher::logAdvancedLine, this, &MainWindow::forwardToAdvancedLog);
    // A finished run's DICOM object goes to the PACS outbox.
    connect(m_rebuilds, &RebuildLauncher::finished, this, [this](const QString& nftPath, int exitCode) {
        if (!m_pacs)
            return;
        if (exitCode != 0 && exitCode != 4) { // 4: some output failed, the others are there
            m_pacs->forgetRun(nftPath);
            return;
        }
        const QString problem = m_pacs->addFromRun(nftPath);
        if (!problem.isEmpty())
            m_log.addLine(QStringLiteral("[bold,red]%1").arg(problem));
    });
    // Dropped files are read and decoded off this thread, one after the other.
    m_drops = new DropQueue(this);
    connect(m_drops, &DropQueue::checked, this, [this](const DroppedFiles::Result& dropped) {
        if (dropped.accepted)
            storeAcquisition(dropped.image, dropped.black, dropped.info,
                             AcquisitionWriter::Context::fromSettings(*QVeltraNEV5UParameters::instance()), true);
        else
            m_services.message(WindowServices::MessageKind::Warning, this, DroppedFiles::title(), dropped.message);
    });
    m_restartRetry.setSingleShot(true);
    m_restartRetry.setInterval(AcquisitionCycle::RestartDeferral::kRetryMs);
    connect(&m_restartRetry, &QTimer::timeout, this, &MainWindow::restartTest);
    m_gaugeReset.setSingleShot(true);
    m_gaugeReset.setInterval(7500);
    connect(&m_gaugeReset, &QTimer::timeout, this, [this] {
        QVeltraCircleWidget* gauge = m_ui->jaugeWidget;
        gauge->setDataUpperText(QString());
        gauge->repaint();
        gauge->setDataLowerText(QString());
        gauge->repaint();
        gauge->setDataCenterText(QStringLiteral("0"));
        gauge->repaint();
        gauge->setGaugePercent(-1);
        gauge->repaint();
    });
    QTimer::singleShot(500, this, &MainWindow::preStartupTest);
}

MainWindow::~MainWindow()
{
    // Units may run threads of their own: stop them before the window goes.
    m_unitCalls = 0;
    releaseHardware();
    delete m_ui;
}

void MainWindow::applySettings()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    const bool demo = store->boolValue(Setting::DemoMode);
    QVeltraCircleWidget* gauge = m_ui->jaugeWidget;
    gauge->setStartupTourSkipped(store->restart);
    gauge->setDemoMode(demo);
    QVeltraOrientationWidget* orientation = m_ui->orientationWidget;
    orientation->setStartupTourSkipped(store->restart);
    orientation->setStartupHeadMode(store->headMode);
    orientation->setDemoMode(demo);
    orientation->setNfoCountShown(store->showsNfoCount());
    orientation->setWatchedFolder(store->imageFolder());
    m_log.setFileLevel(store->intValue(Setting::LogLevel));
    applyPacsSettings();
}

void MainWindow::applyPacsSettings()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    const PacsOutbox::Peer peer = PacsOutbox::peerFromSettings(*store);
    const bool sending = store->boolValue(Setting::DicomEnabled) && !peer.host.isEmpty();
    const QStringList key = sending ? QStringList{peer.ownAeTitle, peer.pacsAeTitle, peer.host, QString::number(peer.port)}
                                    : QStringList();
    if (key == m_pacsPeer && (m_pacs != nullptr) == sending)
        return;
    m_pacsPeer = key;
    if (!sending) {
        delete m_pacs;
        m_pacs = nullptr;
        if (m_pacsStatus)
            m_pacsStatus->hide();
        return;
    }
    if (!m_pacs) {
        m_pacs = new PacsOutbox(PacsOutbox::defaultFolder(), PacsOutbox::Pauses::fromEnvironment(), this);
        connect(m_pacs, &PacsOutbox::logLine, this, &MainWindow::forwardToLog);
        connect(m_pacs, &PacsOutbox::logAdvancedLine, this, &MainWindow::forwardToAdvancedLog);
        connect(m_pacs, &PacsOutbox::statusChanged, this, [this](int waiting, const QString& lastError) {
            if (!m_pacsStatus) {
                m_pacsStatus = new QLabel(m_ui->centralWidget);
                m_pacsStatus->setObjectName(QStringLiteral("labelPacsStatus"));
                m_pacsStatus->setAlignment(Qt::AlignCenter);
                layoutChildren();
            }
            const QString text = PacsOutbox::statusText(waiting, lastError);
            m_pacsStatus->setText(m_pacsStatus->fontMetrics().elidedText(text, Qt::ElideRight, m_pacsStatus->width()));
            m_pacsStatus->setToolTip(text);
            m_pacsStatus->setVisible(waiting > 0);
            m_pacsStatus->raise();
        });
    }
    m_pacs->setPeer(peer);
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
    QRect rect = QVeltraNEV5UParameters::instance()->rectValue(Setting::LastPosition);
    rect.setHeight(WindowLayout::heightForWidth(rect.width(), gaugeFigure()));
    const bool shiftHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    if (!shiftHeld && rect.topLeft() != QPoint(-1, -1)) {
        setGeometry(rect);
    } else {
        const int width = maximumWidth();
        resize(width, WindowLayout::heightForWidth(width, gaugeFigure()));
        QScreen* screen = QGuiApplication::screens().value(0);
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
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
    QWidget* grip = l.proportionalGrip ? static_cast<QWidget*>(m_proportionalGrip) : static_cast<QWidget*>(m_sizeGrip);
    QWidget* other = l.proportionalGrip ? static_cast<QWidget*>(m_sizeGrip) : static_cast<QWidget*>(m_proportionalGrip);
    grip->setGeometry(l.grip);
    grip->show();
    grip->raise();
    other->hide();
    m_ui->pushButtonSetup->setAccessibleName(QStringLiteral("QEMSetup"));
    m_ui->pushButtonClose->setAccessibleName(QStringLiteral("QEMClose"));
    if (m_pacsStatus) {
        const int line = m_pacsStatus->fontMetrics().height() + 2;
        m_pacsStatus->setGeometry(0, height() - line, width(), line);
    }
}

void MainWindow::preStartupTest()
{
    restorePosition();
    m_ui->centralWidget->show();
    m_log.addLine(QVeltraNEV5UParameters::instance()->settingsFileName());
    m_log.addAdvancedLine(m_deviceArrival->statusText());
    QTimer::singleShot(1000, this, &MainWindow::startupTest);
}

void MainWindow::reportDiskProblem(StartupChecks::Problem problem, const QString& note)
{
    QString text = problem == StartupChecks::Problem::NotEnoughSpace
        ? tr("There is not enough space on the data disk.\nYou must fix this problem before acquiring new images.")
        : tr("The data path is not writeable.\nYou must fix this problem before acquiring new images.");
    if (!note.isEmpty())
        text += QStringLiteral("\n\n") + note;
    if (m_storageProblemShown)
        return; // one message until a start-up finds the folder usable again
    m_storageProblemShown = true;
    QCoreApplication::processEvents();
    handleStatus(NoSpace);
    QPointer<QVeltraCircleWidget> gauge = m_ui->jaugeWidget;
    QTimer::singleShot(1000, this, [gauge] {
        if (gauge)
            gauge->statusChanged(NoSpace);
    });
    QCoreApplication::processEvents();
    m_services.message(WindowServices::MessageKind::Critical, nullptr, tr("error"), text);
}

void MainWindow::startupTest()
{
    if (m_closed)
        return;
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    const StartupChecks::Problem problem = StartupChecks::check(store->imageFolder(), m_services.freeSpace);
    if (problem != StartupChecks::Problem::None) {
        m_storageProblemShown = false; // each start-up that fails says so
        reportDiskProblem(problem);
        return;
    }
    m_storageProblemShown = false;
    completeRecoveredAcquisitions();

    // Sets a killed rebuild left without NFO, once the folder is known to work.
    m_rebuilds->completeUnfinished(*store, store->imageFolder());

    const QString loadError = m_hardware.prepare(QVeltraHelper::baseDirectory());
    m_log.addLine(QStringLiteral("loading of VeltraXRayHardware: %1").arg(loadError));

    int counted = 0;
    bool exported = false;
    const QVector<QPointer<QObject>> units =
        m_hardware.reenumerate(store->stringListValue(Setting::IgnoreList), &exported);
    if (!exported)
        m_log.addLine(QStringLiteral("[bold,red]%1").arg(m_hardware.errorString()));
    for (const QPointer<QObject>& unit : units) {
        if (unit && wireUnit(unit))
            ++counted;
    }

    QCoreApplication::processEvents();
    if (m_closed)
        return; // closed while the units started: releasing them was the close's
    if (counted == 0) {
        handleStatus(NoHardware);
        m_ui->jaugeWidget->statusChanged(NoHardware);
        return;
    }
    // Straight to Flashing: the units have not reported anything yet.
    enterStatus(Flashing);
    emit gotoStatus(Flashing);
}

bool MainWindow::wireUnit(QObject* unit)
{
    VeltraXRayHardware* hardware = veltraXRayUnit(unit);
    if (!hardware) {
        m_log.addLine(QStringLiteral("[bold,red]%1 is not a hardware unit; left alone.")
                          .arg(QString::fromLatin1(unit->metaObject()->className())));
        return false;
    }
    // By signature: these are the driver contract's names.
    struct Link
    {
        QObject* sender;
        const char* signal;
        QObject* receiver;
        const char* method;
    };
    const Link logs[] = {
        {unit, SIGNAL(logText(QString)), this, SLOT(forwardToLog(QString))},
        {unit, SIGNAL(logAdvancedText(QString)), this, SLOT(forwardToAdvancedLog(QString))},
        {unit, SIGNAL(dataRead(QString)), this, SLOT(dataRead(QString))},
    };
    for (const Link& link : logs)
        connect(link.sender, link.signal, link.receiver, link.method);
    hardware->initialize();
    if (hardware->sensors().isEmpty())
        return false;

    const Link cycle[] = {
        {unit, SIGNAL(statusChanged(hardwareStatus)), m_ui->jaugeWidget, SLOT(statusChanged(hardwareStatus))},
        {unit, SIGNAL(statusChanged(hardwareStatus)), this, SLOT(statusChanged(hardwareStatus))},
        {unit, SIGNAL(gotoStatusRejected()), this, SLOT(statusRejected())},
        {unit, SIGNAL(imageAcquired(const QImage&, const QString&)), this,
         SLOT(imageAcquired(const QImage&, const QString&))},
        {unit, SIGNAL(imageAndBlackAcquired(const QImage&, const QImage&, const QString&)), this,
         SLOT(imageAndBlackAcquired(const QImage&, const QImage&, const QString&))},
        {this, SIGNAL(setHardwareParameter(QString, QVariant)), unit, SLOT(setParameter(QString, QVariant))},
        {this, SIGNAL(gotoStatus(hardwareStatus)), unit, SLOT(gotoStatus(hardwareStatus))},
        {this, SIGNAL(gotoUnitStatus(QString, hardwareStatus)), unit, SLOT(gotoUnitStatus(QString, hardwareStatus))},
        {&m_manualStep, SIGNAL(gotoStatus(hardwareStatus)), unit, SLOT(gotoStatus(hardwareStatus))},
        {&m_manualStep, SIGNAL(gotoUnitStatus(QString, hardwareStatus)), unit,
         SLOT(gotoUnitStatus(QString, hardwareStatus))},
    };
    for (const Link& link : cycle)
        connect(link.sender, link.signal, link.receiver, link.method);
    m_wiredUnits.insert(unit);
    return true;
}

void MainWindow::unwireUnit(QObject* unit)
{
    unit->disconnect();                     // everything the unit's signals reach
    disconnect(unit);                       // the window's signals towards the unit
    m_manualStep.disconnect(unit);          // and the manual step dialog's
}

// Counts a slot a unit calls; the reset put off meanwhile follows from the
// event loop once the last such call has returned into the unit's code.
struct MainWindow::UnitCall
{
    explicit UnitCall(MainWindow* window) : m_window(window) { ++m_window->m_unitCalls; }
    ~UnitCall()
    {
        if (--m_window->m_unitCalls == 0 && m_window->m_resetPending) {
            QPointer<MainWindow> window = m_window;
            QMetaObject::invokeMethod(
                m_window, [window] { if (window) window->releaseHardware(); }, Qt::QueuedConnection);
        }
    }
    MainWindow* m_window;
};

void MainWindow::releaseHardware()
{
    if (!m_hardware.isLoaded())
        return;
    for (const QPointer<QObject>& unit : m_hardware.enumerate()) {
        if (unit)
            unwireUnit(unit);
    }
    m_wiredUnits.clear();
    m_statuses.clear();
    // Inside a unit's call (its signal reached a slot that waits in a message
    // box): resetting now would delete the unit under its own feet. The units
    // are disconnected already; the reset follows once the call has returned
    // (or, at the latest, when the window goes).
    m_resetPending = m_unitCalls > 0;
    if (m_resetPending)
        return;
    m_hardware.resetAndRelease();
    // Calls the units queued before they were disconnected wait in the event
    // loop, some carrying texts that live in the library: it is unloaded once
    // they have gone through. At exit this never runs, and the library stays.
    if (m_hardware.hasReleased())
        QMetaObject::invokeMethod(this, [this] { m_hardware.unloadReleased(); }, Qt::QueuedConnection);
}

void MainWindow::restartTest()
{
    if (m_closed)
        return;
    // A unit that has taken an image and reads it out would lose it: wait.
    const bool wasPending = m_restartDeferral.pending();
    if (m_hardware.isLoaded() && m_restartDeferral.defer(m_status, m_services.clock())) {
        if (!wasPending)
            m_log.addAdvancedLine(QStringLiteral("[bold,darkCyan]Restart deferred: an exposure is under way (%1)")
                                      .arg(hardwareStatusName(m_status)));
        if (!m_restartRetry.isActive())
            m_restartRetry.start();
        return;
    }
    if (!m_restartThrottle.accept(m_services.clock()))
        return;
    m_restartRetry.stop();
    releaseHardware();
    QTimer::singleShot(5000, this, &MainWindow::startupTest);
}

void MainWindow::gaugeDoubleClicked()
{
    if (isDetectionStatus(m_ui->jaugeWidget->currentStatus()))
        QTimer::singleShot(100, this, &MainWindow::restartTest);
}

void MainWindow::enterStatus(hardwareStatus status)
{
    m_log.addAdvancedLine(AcquisitionCycle::statusLine(status));
    m_status = status;
    m_manualStep.updateStatus(status);
}

bool MainWindow::fromWiredUnit() const
{
    const QObject* from = sender();
    return !from || m_wiredUnits.contains(from);
}

void MainWindow::statusChanged(hardwareStatus status)
{
    if (m_closed || !fromWiredUnit())
        return;
    const UnitCall call(this);
    handleStatus(status);
}

void MainWindow::handleStatus(hardwareStatus status)
{
    if (!m_statuses.push(status))
        return; // the call handling statuses now takes this one next
    while (const std::optional<hardwareStatus> next = m_statuses.next())
        reactToStatus(*next);
}

void MainWindow::reactToStatus(hardwareStatus status)
{
    if (m_closed)
        return;
    enterStatus(status);
    if (AcquisitionCycle::startsExposure(status))
        m_exposure = AcquisitionWriter::Context::fromSettings(*QVeltraNEV5UParameters::instance());
    const AcquisitionCycle::Reaction next = AcquisitionCycle::react(status, *QVeltraNEV5UParameters::instance());
    if (next.saveWarning)
        m_log.autoSaveWarning();
    if (next.scheduleRestart)
        QTimer::singleShot(8000, this, &MainWindow::restartTest);
    if (FlatFieldRoute::instance().takeStatus(status))
        return; // a calibration drives the cycle now
    for (const AcquisitionCycle::HardwareParameter& parameter : next.parameters)
        emit setHardwareParameter(parameter.name, parameter.value);
    for (hardwareStatus request : next.requests)
        emit gotoStatus(request);
}

void MainWindow::statusRejected()
{
    m_log.addAdvancedLine(QStringLiteral("[bold,darkCyan]FSM status rejected"));
}

void MainWindow::dataRead(QString data)
{
    m_manualStep.setReadData(HardwareLibrary::ownCopy(data));
}

void MainWindow::doSetup()
{
    m_setup->click(m_services.clickState());
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    if (DeviceArrivalMonitor::isArrivalMessage(eventType, message))
        QTimer::singleShot(1000, this, &MainWindow::restartTest);
    return QMainWindow::nativeEvent(eventType, message, result); // never consumed
}

// The log keeps its lines for the whole run, longer than a driver library
// stays loaded: the texts are copied.
void MainWindow::forwardToLog(QString text)
{
    m_log.addLine(HardwareLibrary::ownCopy(text));
}

void MainWindow::forwardToAdvancedLog(QString text)
{
    m_log.addAdvancedLine(HardwareLibrary::ownCopy(text));
}

void MainWindow::commandLineReceived(QString json)
{
    applyHostCommand(HostCommand::parse(json));
}

void MainWindow::applyHostCommand(const HostCommand& command)
{
    if (m_closed || !command.valid)
        return;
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
    auto orientationOf = [](HostCommand::Way way) {
        switch (way) {
        case HostCommand::Way::Up: return QVeltraOrientationWidget::OrientationUp;
        case HostCommand::Way::Down: return QVeltraOrientationWidget::OrientationDown;
        case HostCommand::Way::Right: return QVeltraOrientationWidget::OrientationRight;
        case HostCommand::Way::Left: break;
        }
        return QVeltraOrientationWidget::OrientationLeft;
    };
    for (const HostCommand::Way way : command.ways)
        orientation->setSensorOrientation(orientationOf(way));
    if (command.imageFolder)
        checkHandedOverFolder();
    update();
}

void MainWindow::checkHandedOverFolder()
{
    // Before the units are loaded the start-up checks the folder anyway.
    if (m_closed || !m_hardware.isLoaded())
        return;
    const QString folder = QVeltraNEV5UParameters::instance()->imageFolder();
    const StartupChecks::Problem problem = StartupChecks::check(folder, m_services.freeSpace);
    if (problem == StartupChecks::Problem::None)
        return;
    m_log.addLine(QStringLiteral("[bold,red]The image folder handed over cannot take images: %1")
                      .arg(QDir::toNativeSeparators(folder)));
    // No sensor stays armed over a folder that would lose its image. An image
    // already on its way is let through (its folder was taken when it was
    // exposed); detection starts again from the gauge, as at start-up.
    if (!AcquisitionCycle::isExposureUnderWay(m_status))
        releaseHardware();
    reportDiskProblem(problem);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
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
    m_dragOrigin = QPoint();
    const int W = event->size().width();
    const int wanted = WindowLayout::heightForWidth(W, gaugeFigure());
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
    QVeltraNEV5UParameters::instance()->setValue(Setting::LastPosition, geometry());
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (m_closed)
        return;
    // The module ends: from here no request reaches the units and their
    // statuses are dropped. Images they sent before they were disconnected
    // were exposed: they are stored now, before the event loop ends.
    m_closed = true;
    m_restartRetry.stop();
    m_statuses.clear();
    releaseHardware();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_adjustingFlags)
        return;
    if (!m_iconAsked) {
        // The icon file holds five pictures up to 256 pixels, read through an
        // image plug-in: once the window is on the screen, not before.
        m_iconAsked = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(QIcon(QStringLiteral(":/NEV5W/NEV5W.ico"))); });
    }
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

void MainWindow::imageAcquired(const QImage& image, const QString& info)
{
    imageAndBlackAcquired(image, QImage(), info);
}

void MainWindow::imageAndBlackAcquired(const QImage& image, const QImage& black, const QString& info)
{
    const UnitCall call(this);
    if (fromWiredUnit() && !m_closed && FlatFieldRoute::instance().takeImage(image, black, info)) {
        m_log.addLine(QStringLiteral("Flat-field calibration: image %1x%2 taken (not stored)").arg(image.width()).arg(image.height()));
        return;
    }
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    // The image belongs to whoever was the patient when it was exposed.
    const AcquisitionWriter::Context context =
        m_exposure ? *m_exposure : AcquisitionWriter::Context::fromSettings(*store);
    // An image of a unit released since (a restart, the close) is kept, but
    // its unit is not asked for another one.
    const bool continueCycle = fromWiredUnit() && !m_closed;
    const QString text = HardwareLibrary::ownCopy(info);
    if (image.isNull()) {
        // A failed read-out on the driver's side: nothing to store, nothing
        // wrong with the folder. The sensor is made ready for the next one.
        m_log.addLine(QStringLiteral("[bold,red]The sensor delivered an empty image (a fault of its driver); "
                                     "nothing was stored for this exposure."));
        m_log.addAdvancedLine(text);
        m_log.autoSaveWarning();
        if (continueCycle)
            QTimer::singleShot(250, this, [this] { emit gotoStatus(Reserving); });
        return;
    }
    storeAcquisition(image, black, text, context, continueCycle);
}

void MainWindow::storeAcquisition(const QImage& image, const QImage& black, const QString& info,
                                  const AcquisitionWriter::Context& context, bool continueCycle)
{
    m_log.addAdvancedLine(info);
    QApplication::beep();

    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    AcquisitionWriter::Context withOrientation = context; // for the DICOM object's anatomy
    withOrientation.sensorOrientation = int(m_ui->orientationWidget->sensorOrientation());
    const AcquisitionWriter writer(withOrientation);
    const AcquisitionWriter::Result result = writer.write(image, black, info);
    for (const QString& error : result.errors)
        m_log.addLine(QStringLiteral("[bold,red]%1").arg(error));
    for (const QString& note : result.notes)
        m_log.addLine(QStringLiteral("[bold,darkOrange]%1").arg(note));

    showAcquisitionOnGauge(result.display);

    if (result.startRebuild()) {
        const QString sensorType =
            result.sections.value(QStringLiteral("SENSOR")).value(QStringLiteral("Type")).toString();
        notePacsRun(result.nftPath);
        const QStringList problems = m_rebuilds->start(*store, result.nftPath, sensorType);
        for (const QString& problem : problems)
            m_log.addLine(QStringLiteral("[bold,red]%1").arg(problem));
    } else {
        m_log.addLine(QStringLiteral("[bold,red]The image could not be stored in %1; no rebuild for it.")
                          .arg(QDir::toNativeSeparators(context.imageFolder)));
    }

    if (!result.imageStored || !result.nftWritten) {
        // This exposure cannot reach the host now: it is kept aside (and stored
        // once the folder works again). Arming again would only send the
        // next one the same way, so the cycle stops here, as at start-up when the
        // folder fails its checks: NoSpace and the message, and a restart of
        // detection (which checks the folder again) takes up the work. Further
        // images already on their way are kept the same way; they only add to
        // the log.
        const AcquisitionRecovery::Kept kept = AcquisitionRecovery().keep(
            result, image, black, context.imageFolder, int(m_ui->orientationWidget->sensorOrientation()));
        m_log.addLine(QStringLiteral("[bold,red]%1").arg(kept.logLine));
        reportDiskProblem(StartupChecks::storageProblem(context.imageFolder, m_services.freeSpace), kept.message);
        return;
    }
    completeRecoveredAcquisitions();

    if (continueCycle)
        QTimer::singleShot(250, this, [this] { emit gotoStatus(Reserving); });
}

void MainWindow::completeRecoveredAcquisitions()
{
    const AcquisitionRecovery::Outcome outcome = AcquisitionRecovery().completePending();
    for (const QString& line : outcome.logLines)
        m_log.addLine(QStringLiteral("[bold,darkOrange]%1").arg(line));
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    for (const AcquisitionRecovery::Completed& set : outcome.completed) {
        notePacsRun(set.nftPath);
        for (const QString& problem :
             m_rebuilds->start(*store, set.nftPath, set.sensorType, set.orientation))
            m_log.addLine(QStringLiteral("[bold,red]%1").arg(problem));
    }
}

void MainWindow::notePacsRun(const QString& nftPath)
{
    if (!m_pacs)
        return;
    const QString problem = m_pacs->expectRun(nftPath);
    if (!problem.isEmpty())
        m_log.addLine(QStringLiteral("[bold,red]%1").arg(problem));
}

void MainWindow::showAcquisitionOnGauge(const GaugeDisplay& display)
{
    QVeltraCircleWidget* gauge = m_ui->jaugeWidget;
    gauge->setDataUpperText(display.upperText);
    gauge->setDataLowerText(display.lowerText);
    gauge->setDataBackColor(display.dataBackColor);
    gauge->setGaugeColor(display.gaugeColor);
    gauge->setGaugeUnderColor(display.gaugeUnderColor);
    gauge->setGaugeOverColor(display.gaugeOverColor);
    gauge->animateCenterValue(display.centerValue);
    gauge->animateGaugePercent(display.gaugePercent);

    m_gaugeReset.start();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedFiles::acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    m_drops->add(event->mimeData()->urls());
    event->acceptProposedAction();
}
