#include "acquisition/sensorsession.h"

#include "acquisition/flatfieldcapture.h"
#include "config/qveltranev5uparameters.h"
#include "platform/devicearrivalmonitor.h"
#include "core/qveltrahelper.h"
#include "veltraxrayhardware.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// The driver's signals and slots by their signatures: the contract's names,
// written here and nowhere else.
struct Link
{
    const char* signal;
    const char* method;
};

// From a unit to the session, wired for every unit.
const Link kLogLinks[] = {
    {SIGNAL(logText(QString)), SLOT(unitLogText(QString))},
    {SIGNAL(logAdvancedText(QString)), SLOT(unitLogAdvancedText(QString))},
    {SIGNAL(dataRead(QString)), SLOT(unitDataRead(QString))},
};
// From a unit with sensors to the session.
const Link kCycleLinks[] = {
    {SIGNAL(statusChanged(hardwareStatus)), SLOT(unitStatusChanged(hardwareStatus))},
    {SIGNAL(gotoStatusRejected()), SLOT(unitStatusRejected())},
    {SIGNAL(imageAcquired(const QImage&, const QString&)), SLOT(unitImageAcquired(const QImage&, const QString&))},
    {SIGNAL(imageAndBlackAcquired(const QImage&, const QImage&, const QString&)),
     SLOT(unitImageAndBlackAcquired(const QImage&, const QImage&, const QString&))},
};
// From a requester (the session, or a setup page) to a unit.
const Link kRequestLinks[] = {
    {SIGNAL(setHardwareParameter(QString, QVariant)), SLOT(setParameter(QString, QVariant))},
    {SIGNAL(gotoStatus(hardwareStatus)), SLOT(gotoStatus(hardwareStatus))},
    {SIGNAL(gotoUnitStatus(QString, hardwareStatus)), SLOT(gotoUnitStatus(QString, hardwareStatus))},
};
// A setup page hears a unit's information and asks it for more.
const Link kListingLinks[] = {
    {SIGNAL(gotoStatus(hardwareStatus)), SLOT(gotoStatus(hardwareStatus))},
    {SIGNAL(gotoUnitStatus(QString, hardwareStatus)), SLOT(gotoUnitStatus(QString, hardwareStatus))},
};

qint64 monotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

// Counts a slot a unit calls; a reset put off meanwhile follows from the event
// loop once the last such call has returned into the unit's code.
struct SensorSession::UnitCall
{
    explicit UnitCall(SensorSession* session) : m_session(session) { ++m_session->m_unitCalls; }
    ~UnitCall()
    {
        if (--m_session->m_unitCalls == 0 && m_session->m_resetPending) {
            QPointer<SensorSession> session = m_session;
            QMetaObject::invokeMethod(
                m_session, [session] { if (session) session->release(); }, Qt::QueuedConnection);
        }
    }
    SensorSession* m_session;
};

SensorSession::SensorSession(QVeltraNEV5UParameters& store, QObject* parent)
    : QObject(parent), m_store(store), m_clock(monotonicMs)
{
    // Registered before any driver is loaded, so that the types Qt learns while
    // a library loads are that library's own (DriverFootprint).
    qRegisterMetaType<hardwareStatus>("hardwareStatus");
    qRegisterMetaType<SensorSession::Acquisition>();
    m_restartRetry.setSingleShot(true);
    m_restartRetry.setInterval(AcquisitionCycle::RestartDeferral::kRetryMs);
    connect(&m_restartRetry, &QTimer::timeout, this, &SensorSession::restartTest);
    // A new patient or folder is taken for the exposure under way.
    connect(&m_store, &QVeltraNEV5UParameters::changed, this, [this] { m_exposureStale = true; });
}

SensorSession::~SensorSession()
{
    // Units may run threads of their own: they are stopped before the session
    // goes, even from inside a unit's call. The library stays loaded for the
    // rest of the process.
    end();
    m_unitCalls = 0;
    release();
}

QString SensorSession::watchDeviceArrivals()
{
    if (!m_deviceArrival) {
        m_deviceArrival = new DeviceArrivalMonitor(this);
        connect(m_deviceArrival, &DeviceArrivalMonitor::deviceArrived, this, &SensorSession::deviceArrived);
    }
    return m_deviceArrival->statusText();
}

void SensorSession::setLibrary(const QDir& folder, const QString& fileName)
{
    m_library.setLocation(folder, fileName);
}

int SensorSession::loadUnits()
{
    if (m_ending)
        return 0;
    const bool fresh = !m_library.isLoaded() && !m_library.isKept();
    if (fresh)
        m_footprint.beforeLoad();
    const QString loadError = m_library.prepare();
    emit logLine(QStringLiteral("loading of VeltraXRayHardware: %1").arg(loadError));

    bool exported = false;
    const QVector<QPointer<QObject>> units =
        m_library.reenumerate(m_store.stringListValue(Setting::IgnoreList), &exported);
    if (!exported)
        emit logLine(QStringLiteral("[bold,red]%1").arg(m_library.errorString()));
    m_image = m_library.image();
    const int counted = wireUnits(units);
    if (fresh)
        m_footprint.afterLoad();
    return counted;
}

int SensorSession::wireUnits(const QVector<QPointer<QObject>>& units)
{
    m_units = units;
    int counted = 0;
    for (const QPointer<QObject>& unit : units) {
        if (unit && wireUnit(unit))
            ++counted;
    }
    return counted;
}

void SensorSession::startupTest()
{
    if (m_ending)
        return;
    if (m_startCheck && !m_startCheck())
        return;
    const int counted = loadUnits();

    QCoreApplication::processEvents();
    if (m_ending)
        return; // ended while the units started: releasing them was the end's
    if (counted == 0) {
        handleStatus(NoHardware);
        emit statusShown(NoHardware);
        return;
    }
    // Straight to Flashing: the units have not reported anything yet.
    noteStatus(Flashing);
    requestStatus(Flashing);
}

bool SensorSession::wireUnit(QObject* unit)
{
    VeltraXRayHardware* hardware = veltraXRayUnit(unit);
    if (!hardware) {
        emit logLine(QStringLiteral("[bold,red]%1 is not a hardware unit; left alone.")
                         .arg(QString::fromLatin1(unit->metaObject()->className())));
        return false;
    }
    for (const Link& link : kLogLinks)
        connect(unit, link.signal, this, link.method);
    hardware->initialize();
    if (hardware->sensors().isEmpty())
        return false;
    for (const Link& link : kCycleLinks)
        connect(unit, link.signal, this, link.method);
    for (const Link& link : kRequestLinks)
        connect(this, link.signal, unit, link.method);
    m_wired.insert(unit);
    return true;
}

void SensorSession::unwireUnit(QObject* unit)
{
    unit->disconnect(); // everything the unit's signals reach
    disconnect(unit);   // the session's requests towards the unit
}

void SensorSession::wireListing(QObject* listener, const QVector<SetupHardwareUnit>& units)
{
    for (const SetupHardwareUnit& entry : units) {
        QObject* unit = entry.unit.data();
        if (!unit)
            continue;
        connect(unit, SIGNAL(dataRead(QString)), listener, SLOT(dataRead(QString)), Qt::UniqueConnection);
        for (const Link& link : kListingLinks)
            connect(listener, link.signal, unit, link.method, Qt::UniqueConnection);
    }
}

std::optional<QVector<SetupHardwareUnit>> SensorSession::listUnits()
{
    return m_library.listUnits();
}

bool SensorSession::fromWiredUnit() const
{
    const QObject* from = sender();
    return !from || m_wired.contains(from);
}

void SensorSession::requestStatus(hardwareStatus status)
{
    if (!m_ending)
        emit gotoStatus(status);
}

void SensorSession::requestUnitStatus(QString sensor, hardwareStatus status)
{
    if (!m_ending)
        emit gotoUnitStatus(sensor, status);
}

void SensorSession::requestParameter(QString name, QVariant value)
{
    if (!m_ending)
        emit setHardwareParameter(name, value);
}

void SensorSession::continueCycle()
{
    QTimer::singleShot(250, this, [this] { requestStatus(Reserving); });
}

// --- statuses -------------------------------------------------------------------

void SensorSession::unitStatusChanged(hardwareStatus status)
{
    if (m_ending || !fromWiredUnit())
        return;
    const UnitCall call(this);
    // Shown as it comes, before the cycle takes it.
    emit statusShown(status);
    handleStatus(status);
}

void SensorSession::enterStatus(hardwareStatus status)
{
    handleStatus(status);
}

void SensorSession::handleStatus(hardwareStatus status)
{
    if (!m_statuses.push(status))
        return; // the call handling statuses now takes this one next
    while (const std::optional<hardwareStatus> next = m_statuses.next())
        reactToStatus(*next, m_statuses.repeats());
}

void SensorSession::noteStatus(hardwareStatus status)
{
    emit logAdvancedLine(AcquisitionCycle::statusLine(status));
    m_status = status;
    emit statusEntered(status);
}

void SensorSession::reactToStatus(hardwareStatus status, int repeats)
{
    if (m_ending)
        return;
    noteStatus(status);
    if (repeats > 1)
        emit logAdvancedLine(QStringLiteral("[bold,darkCyan]FSM: %1 reported %2 times in a row")
                                 .arg(hardwareStatusName(status))
                                 .arg(repeats));
    if (AcquisitionCycle::startsExposure(status) && (m_exposureStale || !m_exposure)) {
        m_exposure = AcquisitionWriter::Context::fromSettings(m_store);
        m_exposureStale = false;
    }
    const AcquisitionCycle::Reaction next = AcquisitionCycle::react(status, m_store);
    if (next.saveWarning)
        emit warningDue();
    if (next.scheduleRestart)
        scheduleRestart(8000);
    if (captureTakesStatus(status))
        return; // a calibration drives the cycle now
    for (const AcquisitionCycle::HardwareParameter& parameter : next.parameters)
        requestParameter(parameter.name, parameter.value);
    for (hardwareStatus request : next.requests)
        requestStatus(request);
}

void SensorSession::unitStatusRejected()
{
    emit logAdvancedLine(QStringLiteral("[bold,darkCyan]FSM status rejected"));
}

// --- images, texts ---------------------------------------------------------------

void SensorSession::unitImageAcquired(const QImage& image, const QString& info)
{
    unitImageAndBlackAcquired(image, QImage(), info);
}

void SensorSession::unitImageAndBlackAcquired(const QImage& image, const QImage& black, const QString& info)
{
    const UnitCall call(this);
    const bool wired = fromWiredUnit();
    if (wired && !m_ending && captureTakesImage(image, black, info)) {
        emit logLine(QStringLiteral("Flat-field calibration: image %1x%2 taken (not stored)")
                         .arg(image.width())
                         .arg(image.height()));
        return;
    }
    Acquisition acquisition;
    acquisition.info = HardwareLibrary::ownCopy(info);
    // The image belongs to whoever was the patient when it was exposed.
    acquisition.context = m_exposure ? *m_exposure : AcquisitionWriter::Context::fromSettings(m_store);
    m_exposureStale = true; // the next exposure is taken afresh
    acquisition.continueCycle = wired && !m_ending;
    if (image.isNull()) {
        // A failed read-out on the driver's side: nothing to store, nothing
        // wrong with the folder. The sensor is made ready for the next one.
        emit logLine(QStringLiteral("[bold,red]The sensor delivered an empty image (a fault of its driver); "
                                    "nothing was stored for this exposure."));
        emit logAdvancedLine(acquisition.info);
        emit warningDue();
        if (acquisition.continueCycle)
            continueCycle();
        return;
    }
    acquisition.image = image;
    acquisition.black = black;
    emit imageDelivered(acquisition);
}

// The log keeps its lines for the whole run, longer than a driver library
// stays loaded: the texts are copied.
void SensorSession::unitLogText(QString text)
{
    emit logLine(HardwareLibrary::ownCopy(text));
}

void SensorSession::unitLogAdvancedText(QString text)
{
    emit logAdvancedLine(HardwareLibrary::ownCopy(text));
}

void SensorSession::unitDataRead(QString data)
{
    emit dataRead(HardwareLibrary::ownCopy(data));
}

// --- a calibration in place of the cycle ---------------------------------------

bool SensorSession::attachCapture(FlatFieldCapture* capture)
{
    if (!capture || !hasSensor() || m_ending)
        return false;
    if (m_capture && m_capture != capture)
        detachCapture(m_capture);
    m_swallowNext = false;
    m_capture = capture;
    m_captureLinks = {connect(capture, &FlatFieldCapture::requestStatus, this, &SensorSession::requestStatus),
                      connect(capture, &FlatFieldCapture::requestParameter, this, &SensorSession::requestParameter),
                      connect(capture, &QObject::destroyed, this, [this] {
                          // Gone without being detached: the cycle is the module's again.
                          m_captureLinks.clear();
                          m_swallowNext = false;
                          requestStatus(Reserving);
                      })};
    return true;
}

void SensorSession::detachCapture(FlatFieldCapture* capture)
{
    if (!m_capture || m_capture != capture)
        return;
    for (const QMetaObject::Connection& link : qAsConst(m_captureLinks))
        disconnect(link);
    m_captureLinks.clear();
    // An image on its way belongs to the calibration, not to a patient.
    m_swallowNext = m_capture->imageUnderWay();
    m_capture = nullptr;
    if (!m_swallowNext)
        requestStatus(Reserving);
}

bool SensorSession::captureTakesStatus(hardwareStatus status)
{
    if (m_capture) {
        m_capture->statusReported(status);
        return true;
    }
    if (!m_swallowNext)
        return false;
    if (!AcquisitionCycle::isExposureUnderWay(status) && status != Acquired) {
        // The read-out ended without an image (an error, a new detection).
        m_swallowNext = false;
        return false;
    }
    return true;
}

bool SensorSession::captureTakesImage(const QImage& image, const QImage& black, const QString& info)
{
    if (m_capture) {
        m_capture->imageDelivered(image, black, info);
        return true;
    }
    if (!m_swallowNext)
        return false;
    m_swallowNext = false;
    requestStatus(Reserving);
    return true;
}

// --- restarts and the end --------------------------------------------------------

void SensorSession::scheduleRestart(int delayMs)
{
    QTimer::singleShot(delayMs, this, &SensorSession::restartTest);
}

void SensorSession::restartTest()
{
    if (m_ending)
        return;
    // A unit that has taken an image and reads it out would lose it: wait.
    const bool wasPending = m_restartDeferral.pending();
    if (m_library.isLoaded() && m_restartDeferral.defer(m_status, m_clock())) {
        if (!wasPending)
            emit logAdvancedLine(QStringLiteral("[bold,darkCyan]Restart deferred: an exposure is under way (%1)")
                                     .arg(hardwareStatusName(m_status)));
        if (!m_restartRetry.isActive())
            m_restartRetry.start();
        return;
    }
    if (!m_restartThrottle.accept(m_clock()))
        return;
    m_restartRetry.stop();
    release();
    QTimer::singleShot(5000, this, &SensorSession::startupTest);
}

void SensorSession::stopDetection()
{
    release();
}

void SensorSession::end()
{
    if (m_ending)
        return;
    // From here no request reaches the units and their statuses are dropped.
    m_ending = true;
    m_restartRetry.stop();
    m_statuses.clear();
    if (m_capture)
        m_capture->cancel();
    release();
}

void SensorSession::release()
{
    QVector<QPointer<QObject>> units = m_units;
    if (m_library.isLoaded())
        units += m_library.enumerate();
    for (const QPointer<QObject>& unit : qAsConst(units)) {
        if (unit)
            unwireUnit(unit);
    }
    m_wired.clear();
    m_statuses.clear();
    if (!m_library.isLoaded())
        return;
    // Inside a unit's call (its signal reached a slot that waits in a message
    // box): resetting now would delete the unit under its own feet. The units
    // are disconnected already; the reset follows once the call has returned
    // (or, at the latest, when the session goes).
    m_resetPending = m_unitCalls > 0;
    if (m_resetPending)
        return;
    m_library.resetAndRelease();
    if (!m_library.hasReleased())
        return;
    if (m_ending) {
        // Whatever the driver left behind may still be called while the
        // process ends (the application's children are deleted, aboutToQuit
        // is emitted, its threads run on): its library stays.
        m_library.keepReleased();
        return;
    }
    // Calls the units queued before they were disconnected wait in the event
    // loop, some carrying texts that live in the library: it is unloaded once
    // they have gone through.
    QMetaObject::invokeMethod(this, &SensorSession::unloadReleased, Qt::QueuedConnection);
}

void SensorSession::unloadReleased()
{
    if (!m_library.hasReleased())
        return;
    if (m_ending) {
        m_library.keepReleased();
        return;
    }
    if (m_imagesHeld && m_imagesHeld()) {
        // An image may carry memory of the library (a buffer it wrapped):
        // looked at again once it is written, which takes bounded time.
        QTimer::singleShot(kUnloadCheckMs, this, &SensorSession::unloadReleased);
        return;
    }
    const QStringList left = m_footprint.leftovers(m_image, m_units);
    if (!left.isEmpty() && ++m_unloadChecks < kUnloadChecks) {
        // A thread the driver joined in its reset is still on its way out
        // for a moment (its last clean-up runs after the join returns), and
        // objects it deleted later go at the next turn: look again shortly.
        QTimer::singleShot(kUnloadCheckMs, this, &SensorSession::unloadReleased);
        return;
    }
    m_unloadChecks = 0;
    if (!left.isEmpty()) {
        m_library.keepReleased();
        emit logLine(QStringLiteral("[bold,darkOrange]The driver library %1 stays loaded: after its reset it left "
                                    "%2 behind.")
                         .arg(m_image.path().isEmpty() ? m_library.libraryFileName() : m_image.path(),
                              left.join(QStringLiteral(", "))));
        return;
    }
    m_library.unloadReleased();
    m_image = Platform::LibraryImage();
}
