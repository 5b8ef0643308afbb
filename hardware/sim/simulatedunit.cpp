/*
 * Simulates one hardware unit as a state machine driven by gotoStatus and gotoUnitStatus requests.
 * handleRequest either refuses a request, answers it at once through dataRead, or sets a
 * transitional state. In the last case, runSteps queues the following states, advanceStep emits
 * them one per stepDelayMs on a single-shot timer, and then the stored completion runs. Arming
 * completes in armed(), which starts the expose timer or leaves the exposure to the trigger-file
 * poll or an Acquiring request. An exposure steps through Integrated and Acquiring to
 * deliverImage, which emits the image with its INI text. All these paths share m_state, m_failed
 * and the pending steps, and cancelActivity clears steps and timers before each new activity.
 */
#include "simulatedunit.h"

#include <QFile>
#include <QJsonArray>
#include <QThread>
#include <QTimer>

#include <chrono>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "acquisitioninfo.h"
#include "sensorinformation.h"
#include "simulatedsensor.h"

namespace {

// Enumerator names, as a firmware engineer would read them in a trace.
QString statusIdentifier(hardwareStatus status)
{
// Each listed enumerator becomes a case that returns its own name as text. The macro is undefined
// right after the switch.
#define KRIX_SIM_STATUS(name) \
    case name: return QStringLiteral(#name);
    // Switching on the int lets a value outside the listed enumerators reach the numbered
    // fallback, giving "status 42" for 42.
    switch (static_cast<int>(status)) {
        KRIX_SIM_STATUS(Unknown) KRIX_SIM_STATUS(Detecting) KRIX_SIM_STATUS(NoSpace) KRIX_SIM_STATUS(NoHardware)
        KRIX_SIM_STATUS(Detected) KRIX_SIM_STATUS(HardwareChanged) KRIX_SIM_STATUS(InSetup) KRIX_SIM_STATUS(Error)
        KRIX_SIM_STATUS(Watchdog) KRIX_SIM_STATUS(Ready) KRIX_SIM_STATUS(Waiting) KRIX_SIM_STATUS(Flashing)
        KRIX_SIM_STATUS(Flashed) KRIX_SIM_STATUS(Reserving) KRIX_SIM_STATUS(Reserved) KRIX_SIM_STATUS(Restarting)
        KRIX_SIM_STATUS(Pausing) KRIX_SIM_STATUS(Paused) KRIX_SIM_STATUS(Stopping) KRIX_SIM_STATUS(Stopped)
        KRIX_SIM_STATUS(Arming) KRIX_SIM_STATUS(Armed) KRIX_SIM_STATUS(ArmingLowResolution)
        KRIX_SIM_STATUS(ArmedLowResolution) KRIX_SIM_STATUS(Integrating) KRIX_SIM_STATUS(Integrated)
        KRIX_SIM_STATUS(Acquiring) KRIX_SIM_STATUS(Acquired) KRIX_SIM_STATUS(ReadParameters)
        KRIX_SIM_STATUS(Voltages) KRIX_SIM_STATUS(SerialNumber) KRIX_SIM_STATUS(ReadFlash)
        KRIX_SIM_STATUS(ReadAdvancedFlash) KRIX_SIM_STATUS(ForceReadFlash) KRIX_SIM_STATUS(ForceReadAdvancedFlash)
        KRIX_SIM_STATUS(ShootCounter) KRIX_SIM_STATUS(SetShootCounter) KRIX_SIM_STATUS(IncrementShootCounter)
        KRIX_SIM_STATUS(SupportedParameters) KRIX_SIM_STATUS(FormatFlash) KRIX_SIM_STATUS(WriteFlashFFCFile)
        KRIX_SIM_STATUS(WriteFlashBlackFile) KRIX_SIM_STATUS(WriteFlashDefectPixelsListFile)
        KRIX_SIM_STATUS(WriteFlashAfterSalesServiceFile) KRIX_SIM_STATUS(WriteFlashProductionFile)
        KRIX_SIM_STATUS(WriteFullFlash) KRIX_SIM_STATUS(TechnicalOperations) KRIX_SIM_STATUS(TechnicalReadFlashPage)
    }
#undef KRIX_SIM_STATUS
    return QStringLiteral("status %1").arg(int(status));
}

bool isInformationRequest(hardwareStatus status)
{
    // This relies on enumerator order. Every status from ReadParameters through
    // SupportedParameters is answered by answerInformation without any state change.
    return status >= ReadParameters && status <= SupportedParameters;
}

bool isFlashWrite(hardwareStatus status)
{
    // The same order rule applies: FormatFlash through WriteFullFlash are all handled as flash
    // writes that only log.
    return status >= FormatFlash && status <= WriteFullFlash;
}

const QStringList& supportedParameters()
{
    // The list is built on the first call. It is the list that the SupportedParameters request
    // answers with.
    static const QStringList names{QStringLiteral("IXOValue"),    QStringLiteral("IXOValueInside"),
                                   QStringLiteral("Oscilloscope"), QStringLiteral("PhdTreshold"),
                                   QStringLiteral("IXOCoeff"),     QStringLiteral("IXOCoeffCSI"),
                                   QStringLiteral("ShootCounter")};
    return names;
}

// One line with the monotonic clock in ns, appended to the file EmitTimesFile
// names, for benchmarks. Opened for each line, never through a link.
void noteEmitTime(const QString& path)
{
    // steady_clock is monotonic, so successive times stay comparable even if the wall clock is
    // changed.
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    const QByteArray line = QByteArray::number(now) + '\n';
#if defined(Q_OS_UNIX)
    // O_APPEND puts each write at the end of the file. O_NOFOLLOW makes the open fail on a
    // symbolic link. O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          0644);
    // If the file cannot be opened, this time is silently dropped.
    if (fd < 0)
        return;
    if (::write(fd, line.constData(), size_t(line.size())) != line.size()) {
        // A benchmark's aid: a line lost shows there as a missing time.
    }
    ::close(fd);
#else
    // On other platforms QFile appends, and a failed open drops the line in the same way.
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(line);
#endif
}

} // namespace

// The random seed depends only on the unit number, so each unit's voltages, times, DAP and
// energies repeat from one run to the next.
SimulatedUnit::SimulatedUnit(const SimulatorConfig& config, int unitNumber, const QString& name, QObject* parent)
    : VeltraXRayHardware(parent)
    , m_config(config)
    , m_unitNumber(unitNumber)
    , m_name(name)
    , m_random(quint32(unitNumber) * 2654435761u + 17u)
{
    setObjectName(name);
    // Sensors are numbered from 1. A sensorsPerUnit of 0 or less leaves the unit with no sensors,
    // and handleRequest then refuses every request.
    for (int i = 1; i <= config.sensorsPerUnit; ++i)
        m_sensors << new SimulatedSensor(config.sensorType, unitNumber, i, config.imageWidth, config.imageHeight, this);

    // Children, so that they follow the unit into its worker thread.
    m_stepTimer = new QTimer(this);
    // The timer is single-shot, and advanceStep restarts it for each remaining step.
    m_stepTimer->setSingleShot(true);
    connect(m_stepTimer, &QTimer::timeout, this, &SimulatedUnit::advanceStep);
    m_exposeTimer = new QTimer(this);
    m_exposeTimer->setSingleShot(true);
    // startExposure is called through a lambda so that it runs with its default argument, as a
    // triggered exposure does.
    connect(m_exposeTimer, &QTimer::timeout, this, [this] { startExposure(); });
    m_triggerTimer = new QTimer(this);
    // The trigger file is polled every 100 ms, but the timer is started only by initializeHere.
    m_triggerTimer->setInterval(100);
    connect(m_triggerTimer, &QTimer::timeout, this, &SimulatedUnit::checkTrigger);
}

SimulatedUnit::~SimulatedUnit() = default;

void SimulatedUnit::initialize()
{
    // When called from another thread, the work is queued to the unit's own thread and this
    // returns at once.
    if (QThread::currentThread() == thread())
        initializeHere();
    else
        QMetaObject::invokeMethod(this, [this] { initializeHere(); }, Qt::QueuedConnection);
}

void SimulatedUnit::initializeHere()
{
    emit logText(QStringLiteral("Simulator: %1 ready with %2 sensor(s), %3 mode, %4x%5 images, %6")
                     .arg(m_name)
                     .arg(m_sensors.size())
                     .arg(m_config.mode == SimulatorConfig::Mode::Dose ? QStringLiteral("dose") : QStringLiteral("exposure"))
                     .arg(m_config.imageWidth)
                     .arg(m_config.imageHeight)
                     .arg(m_config.source.isEmpty() ? QStringLiteral("default settings")
                                                    : QStringLiteral("settings from %1").arg(m_config.source)));
    if (m_sensors.isEmpty())
        emit logText(QStringLiteral("[bold,darkRed]Simulator: %1 has no sensor connected").arg(m_name));
    // Warnings set before initialization are logged once here and then dropped.
    for (const QString& warning : qAsConst(m_pendingWarnings))
        emit logText(QStringLiteral("[bold,darkRed]") + warning);
    m_pendingWarnings.clear();
    // Polling starts only when a trigger file is configured and at least one sensor exists.
    if (!m_config.triggerFile.isEmpty() && !m_sensors.isEmpty())
        m_triggerTimer->start();
}

void SimulatedUnit::release()
{
    // A blocking call into a thread that no longer runs would never return.
    if (QThread::currentThread() == thread() || !thread()->isRunning())
        releaseHere();
    else
        QMetaObject::invokeMethod(this, [this] { releaseHere(); }, Qt::BlockingQueuedConnection);
}

void SimulatedUnit::releaseHere()
{
    // Pending steps and the expose timer stop. m_state keeps its last value.
    cancelActivity();
    m_triggerTimer->stop();
}

QString SimulatedUnit::displayName() const
{
    return m_name;
}

QVector<VeltraXRaySensor*>& SimulatedUnit::sensors()
{
    return m_sensors;
}

void SimulatedUnit::setPendingWarnings(const QStringList& warnings)
{
    m_pendingWarnings = warnings;
}

void SimulatedUnit::setParameter(QString name, QVariant value)
{
    // A request without a name is only logged. A repeated name replaces the earlier value.
    if (name.isEmpty()) {
        complain(QStringLiteral("a parameter without a name was pushed and is ignored"));
        return;
    }
    m_parameters.insert(name, value);
    emit logAdvancedText(QStringLiteral("Simulator: %1 parameter %2 = %3").arg(m_name, name, value.toString()));
}

void SimulatedUnit::gotoStatus(hardwareStatus status)
{
    handleRequest(status, kAllSensors);
}

void SimulatedUnit::gotoUnitStatus(QString sensor, hardwareStatus status)
{
    // findSensor accepts the unit's own name (meaning all sensors), a sensor's display name, or
    // its serial.
    const int index = findSensor(sensor);
    // Every unit hears every request; the one that owns the sensor answers.
    if (index == kNotMine)
        return;
    handleRequest(status, index);
}

int SimulatedUnit::findSensor(const QString& name) const
{
    // The unit name is compared case-sensitively and the sensor serial without regard to case.
    if (name.compare(m_name, Qt::CaseSensitive) == 0)
        return kAllSensors;
    for (int i = 0; i < m_sensors.size(); ++i) {
        const auto* sensor = static_cast<const SimulatedSensor*>(m_sensors.at(i));
        if (sensor->displayName() == name || sensor->serial().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return kNotMine;
}

SimulatedSensor* SimulatedUnit::sensorAt(int index) const
{
    // QVector::value gives null for any index outside the vector, so callers check the result.
    return static_cast<SimulatedSensor*>(m_sensors.value(index));
}

void SimulatedUnit::refuse(const QString& why)
{
    emit logAdvancedText(QStringLiteral("[darkRed]Simulator: %1 refuses %2").arg(m_name, why));
    // The rejection signal carries no reason. Only the log line says why.
    emit gotoStatusRejected();
}

void SimulatedUnit::complain(const QString& what)
{
    emit logAdvancedText(QStringLiteral("[darkMagenta]Simulator: %1: %2").arg(m_name, what));
}

bool SimulatedUnit::readingOut() const
{
    // These are the three states between the start of an exposure and delivery of its image.
    return m_state == Integrating || m_state == Integrated || m_state == Acquiring;
}

bool SimulatedUnit::armedNow() const
{
    return m_state == Armed || m_state == ArmedLowResolution;
}

void SimulatedUnit::handleRequest(hardwareStatus status, int sensorIndex)
{
    const QString what = statusIdentifier(status);
    // The checks run in this order: RejectRequests, then no sensors, then information requests,
    // then a readout in progress, then a failed unit. Information requests are therefore answered
    // even during a readout or after an error.
    if (m_config.rejectRequests) {
        refuse(QStringLiteral("%1 (RejectRequests is set)").arg(what));
        return;
    }
    if (m_sensors.isEmpty()) {
        refuse(QStringLiteral("%1: no sensor is connected").arg(what));
        return;
    }
    if (isInformationRequest(status)) {
        answerInformation(status, sensorIndex);
        return;
    }
    // Nothing may interrupt a readout: the image would be lost.
    if (readingOut()) {
        refuse(QStringLiteral("%1 while %2: the image is being read out").arg(what, statusIdentifier(m_state)));
        return;
    }
    // After ErrorAfterImages has fired, only these three requests clear m_failed and are accepted.
    const bool recovers = status == Flashing || status == Detecting || status == Restarting;
    if (m_failed && !recovers) {
        refuse(QStringLiteral("%1 after an error: flash or detect the unit again first").arg(what));
        return;
    }
    // A unit-wide request keeps the sensor chosen earlier. deliverImage takes its image from
    // m_activeSensor.
    if (sensorIndex >= 0)
        m_activeSensor = sensorIndex;

    if (isFlashWrite(status)) {
        if (armedNow())
            complain(QStringLiteral("%1 requested while armed; disarming first").arg(what));
        cancelActivity();
        emit logText(QStringLiteral("Simulator: %1 %2 done (nothing is written)").arg(m_name, what));
        // cancelActivity does not change m_state, so this still sees the armed state from before
        // the write and drops it back to Reserved.
        if (armedNow())
            setState(Reserved);
        return;
    }

    switch (status) {
    case Detecting:
    case Restarting:
        cancelActivity();
        m_failed = false;
        setState(status);
        // After stepDelayMs the unit reports Detected, with no completion action.
        runSteps({Detected});
        return;
    case Flashing:
        if (armedNow())
            complain(QStringLiteral("Flashing requested while %1; disarming").arg(statusIdentifier(m_state)));
        cancelActivity();
        m_failed = false;
        setState(Flashing);
        runSteps({Flashed});
        return;
    case Reserving:
        // This is only a complaint: reserving still proceeds from any of these states.
        if (m_state == Detected || m_state == Detecting || m_state == Unknown || m_state == Restarting
            || m_state == Flashing)
            complain(QStringLiteral("Reserving requested while %1, before the sensor was flashed")
                         .arg(statusIdentifier(m_state)));
        cancelActivity();
        setState(Reserving);
        runSteps({Reserved});
        return;
    case Arming:
    case ArmingLowResolution: {
        if (armedNow())
            complain(QStringLiteral("%1 requested while already %2; arming again").arg(what, statusIdentifier(m_state)));
        else if (m_state != Reserved)
            complain(QStringLiteral("%1 requested while %2; the sensor should be Reserved first")
                         .arg(what, statusIdentifier(m_state)));
        // Re-arming also discards a pending timed exposure.
        cancelActivity();
        // Remembered for deliverImage, which uses the half-size generator and doubles the reported
        // pixel size.
        m_lowResolution = status == ArmingLowResolution;
        setState(status);
        // After stepDelayMs the unit reports Armed or ArmedLowResolution, and then armed() decides
        // how the exposure starts.
        runSteps({m_lowResolution ? ArmedLowResolution : Armed}, [this] { armed(); });
        return;
    }
    case Acquiring:
        // Unlike the trigger path, which returns quietly when not armed, an explicit Acquiring
        // request that is not armed gets a rejection.
        if (!armedNow()) {
            refuse(QStringLiteral("Acquiring while %1: the sensor is not armed").arg(statusIdentifier(m_state)));
            return;
        }
        emit logAdvancedText(QStringLiteral("Simulator: %1 exposure requested").arg(m_name));
        // In flat-field mode a read-out asked for is taken without X-rays:
        // the detector's dark image, for the dark images of a calibration.
        startExposure(m_config.flatField);
        return;
    case Pausing:
    case Stopping:
        cancelActivity();
        setState(status);
        // Pausing ends in Paused and Stopping ends in Stopped, each one step later.
        runSteps({status == Pausing ? Paused : Stopped});
        return;
    case Watchdog:
        emit logAdvancedText(QStringLiteral("Simulator: %1 watchdog served").arg(m_name));
        return;
    case TechnicalOperations:
        emit logAdvancedText(QStringLiteral("Simulator: %1 has no technical operation to run").arg(m_name));
        return;
    case TechnicalReadFlashPage: {
        for (int i = 0; i < m_sensors.size(); ++i) {
            if (sensorIndex >= 0 && i != sensorIndex)
                continue;
            // The 64-byte page follows a formula of byte index, unit and sensor number. For unit
            // 1, sensor 0, byte 0 is 11. The page is sent as 128 hex digits.
            QByteArray page(64, '\0');
            for (int b = 0; b < page.size(); ++b)
                page[b] = char((b * 37 + m_unitNumber * 11 + i) & 0xFF);
            const QJsonObject entry{{QStringLiteral("FlashPage"), QString::fromLatin1(page.toHex())}};
            // An empty serial number leaves out the top-level serialNumber object.
            emit dataRead(sensorInformationText(m_name, sensorAt(i)->displayName(), entry, QString()));
        }
        return;
    }
    default:
        // Statuses that a sensor only reports, such as Armed or Acquired, end up here.
        refuse(QStringLiteral("%1: it is reported by the sensor, not requested").arg(what));
        return;
    }
}

void SimulatedUnit::answerInformation(hardwareStatus request, int sensorIndex)
{
    // Each selected sensor gets its own dataRead text. A unit-wide request answers for every
    // sensor in turn.
    const bool fpga = usesFpgaLayout(m_name);
    for (int i = 0; i < m_sensors.size(); ++i) {
        if (sensorIndex >= 0 && i != sensorIndex)
            continue;
        SimulatedSensor* sensor = sensorAt(i);
        QJsonObject entry;
        QString serialNumber;
        auto identity = [&] {
            entry.insert(QStringLiteral("Serial"), sensor->serial());
            entry.insert(QStringLiteral("SensorSerial"), sensor->sensorSerial());
        };
        auto flash = [&] {
            identity();
            entry.insert(QStringLiteral("Firmware"), sensor->firmware());
            entry.insert(QStringLiteral("Technology"), sensor->technology());
            entry.insert(QStringLiteral("Size"), sensor->sizeText());
        };
        auto merge = [&entry](const QJsonObject& other) {
            for (auto it = other.begin(); it != other.end(); ++it)
                entry.insert(it.key(), it.value());
        };
        switch (request) {
        case ReadParameters:
            flash();
            entry.insert(QStringLiteral("ShootCounter"), sensor->shootCounter());
            // Voltages are drawn anew on every request, so two reads differ slightly.
            merge(voltageReading(fpga, m_random));
            entry.insert(QStringLiteral("Generator"),
                         QJsonObject{{QStringLiteral("Inside"), m_config.mode == SimulatorConfig::Mode::Dose}});
            // Only ReadParameters and SerialNumber add the top-level serialNumber that the manual
            // step dialog looks for.
            serialNumber = sensor->serial();
            break;
        case Voltages:
            merge(voltageReading(fpga, m_random));
            break;
        case SerialNumber:
            identity();
            serialNumber = sensor->serial();
            break;
        case ReadFlash:
        case ForceReadFlash:
            flash();
            break;
        case ReadAdvancedFlash:
        case ForceReadAdvancedFlash:
            flash();
            entry.insert(QStringLiteral("DefectPixels"),
                         sensor->width() > 0 ? int((qint64(sensor->width()) * sensor->height()) / 120000) : 0);
            entry.insert(QStringLiteral("Calibration"), QStringLiteral("FFC, dark, defect map"));
            break;
        case SetShootCounter: {
            bool ok = false;
            // The value comes from a ShootCounter parameter pushed earlier through setParameter.
            // If it is missing, not numeric or negative, the counter is kept but is still
            // reported.
            const int value = m_parameters.value(QStringLiteral("ShootCounter")).toInt(&ok);
            if (!ok || value < 0) {
                complain(QStringLiteral("SetShootCounter without a valid ShootCounter parameter; counter kept"));
            } else {
                sensor->setShootCounter(value);
            }
            entry.insert(QStringLiteral("ShootCounter"), sensor->shootCounter());
            break;
        }
        case IncrementShootCounter:
            sensor->setShootCounter(sensor->shootCounter() + 1);
            entry.insert(QStringLiteral("ShootCounter"), sensor->shootCounter());
            break;
        case ShootCounter:
            entry.insert(QStringLiteral("ShootCounter"), sensor->shootCounter());
            break;
        case SupportedParameters:
            entry.insert(QStringLiteral("SupportedParameters"), QJsonArray::fromStringList(supportedParameters()));
            break;
        // Any other status in the information range sends an entry with no keys.
        default:
            break;
        }
        emit dataRead(sensorInformationText(m_name, sensor->displayName(), entry, serialNumber));
    }
}

void SimulatedUnit::setState(hardwareStatus status)
{
    // Every assignment is emitted, repeats included.
    m_state = status;
    emit statusChanged(status);
}

void SimulatedUnit::runSteps(const QList<hardwareStatus>& statuses, std::function<void()> done)
{
    // This replaces any pending steps and completion action.
    m_steps = statuses;
    m_stepsDone = std::move(done);
    m_stepTimer->start(m_config.stepDelayMs);
}

void SimulatedUnit::advanceStep()
{
    // An empty list still fires once and goes straight to the completion action.
    if (!m_steps.isEmpty())
        setState(m_steps.takeFirst());
    if (!m_steps.isEmpty()) {
        m_stepTimer->start(m_config.stepDelayMs);
        return;
    }
    // Move it out first: the action may start the next run of steps.
    std::function<void()> done = std::move(m_stepsDone);
    m_stepsDone = nullptr;
    if (done)
        done();
}

void SimulatedUnit::cancelActivity()
{
    // m_state and the trigger poll are left as they are.
    m_stepTimer->stop();
    m_steps.clear();
    m_stepsDone = nullptr;
    m_exposeTimer->stop();
}

void SimulatedUnit::armed()
{
    // Only the timed exposure is held back here. The trigger file or an Acquiring request can
    // still expose beyond MaxImages.
    if (m_config.maxImages > 0 && m_images >= m_config.maxImages) {
        emit logAdvancedText(QStringLiteral("Simulator: %1 armed; MaxImages reached, waiting for a request").arg(m_name));
        return;
    }
    // With ExposeDelayMs at 0 or less, the unit waits armed for the trigger file or an Acquiring
    // request.
    if (m_config.exposeDelayMs > 0) {
        emit logAdvancedText(QStringLiteral("Simulator: %1 armed; exposing in %2 ms").arg(m_name).arg(m_config.exposeDelayMs));
        m_exposeTimer->start(m_config.exposeDelayMs);
    } else {
        emit logAdvancedText(QStringLiteral("Simulator: %1 armed; waiting for a trigger").arg(m_name));
    }
}

void SimulatedUnit::checkTrigger()
{
    if (!armedNow() || !QFile::exists(m_config.triggerFile))
        return;
    // Consumed, so one file is one exposure.
    if (!QFile::remove(m_config.triggerFile)) {
        complain(QStringLiteral("the trigger file %1 cannot be removed; ignoring it").arg(m_config.triggerFile));
        // Polling stays off until initializeHere runs again, so a stuck file is not reported every
        // 100 ms.
        m_triggerTimer->stop();
        return;
    }
    emit logAdvancedText(QStringLiteral("Simulator: %1 exposure triggered by %2").arg(m_name, m_config.triggerFile));
    startExposure();
}

void SimulatedUnit::startExposure(bool withoutXRays)
{
    // Timers and the trigger poll may fire after the state has moved on. An exposure starts only
    // while the unit is armed.
    if (!armedNow())
        return;
    cancelActivity();
    setState(Integrating);
    // Integrating is set now, and Integrated and Acquiring follow a step apart before the image.
    // Meanwhile readingOut refuses every request except information requests.
    runSteps({Integrated, Acquiring}, [this, withoutXRays] { deliverImage(withoutXRays); });
}

void SimulatedUnit::deliverImage(bool withoutXRays)
{
    SimulatedSensor* sensor = sensorAt(m_activeSensor);
    // The first sensor is used when m_activeSensor is out of range.
    if (!sensor)
        sensor = sensorAt(0);
    const SyntheticImageGenerator& generator = sensor->generator(m_lowResolution);
    // This is the seed for this shot: unit 2 with counter 1074 gives 200006 + 1074 = 201080. The
    // counter rises with each image, so successive images differ.
    const quint32 shot = quint32(m_unitNumber) * 100003u + quint32(sensor->shootCounter());
    // XOR with a constant gives the requested dark read-out a different seed from the black image
    // of the same shot.
    const QImage image = withoutXRays       ? generator.dark(shot ^ 0x9e3779b9u)
                         : m_config.flatField ? generator.flat(shot, m_config.flatFieldLevel)
                                              : generator.image(shot);
    const QImage black = m_config.darkImage ? generator.dark(shot) : QImage();
    // The counter is raised before the info is filled, so the INI text reports the count after
    // this shot.
    sensor->setShootCounter(sensor->shootCounter() + 1);
    ++m_images;

    AcquisitionInfo info;
    info.doseMode = m_config.mode == SimulatorConfig::Mode::Dose;
    info.sensorType = m_config.sensorType;
    info.sensorName = sensor->displayName();
    info.serial = sensor->serial();
    info.firmware = sensor->firmware();
    info.width = image.width();
    info.height = image.height();
    // Low resolution halves the pixel counts, so the reported pitch doubles from 20 µm to 40 µm.
    info.pixelSizeMicrons = sensor->pixelSizeMicrons() * (m_lowResolution ? 2 : 1);
    info.lowResolution = m_lowResolution;
    static const int timeSets[] = {100, 125, 160, 200, 250};
    // TimeSet is one of five values, picked at random.
    info.timeSet = timeSets[m_random.bounded(int(sizeof timeSets / sizeof *timeSets))];
    // TimeDone is 72 % to 98 % of TimeSet: 200 gives 144 to 196.
    info.timeDone = info.timeSet * (72 + int(m_random.bounded(27))) / 100;
    // DAP is drawn from 18 to 48 inclusive.
    info.dap = 18 + int(m_random.bounded(31));
    bool ok = false;
    int reference = m_parameters.value(QStringLiteral("IXOValue")).toInt(&ok);
    if (!ok || reference <= 0)
        reference = 41000;
    // Energy is 55 % to 97 % of IXOValue, or of 41000 when that parameter is missing, not numeric
    // or not positive: 41000 gives 22550 to 39770. The 64-bit product keeps large references from
    // overflowing.
    info.energy = int(qint64(reference) * (55 + int(m_random.bounded(43))) / 100);
    info.shootCounter = sensor->shootCounter();
    info.parameters = m_parameters;

    setState(Acquired);
    // The time is noted just before the image signal is emitted.
    if (!m_config.emitTimesFile.isEmpty())
        noteEmitTime(m_config.emitTimesFile);
    // With DarkImage off, black is null and only the image is sent.
    if (black.isNull())
        emit imageAcquired(image, acquisitionInfoText(info));
    else
        emit imageAndBlackAcquired(image, black, acquisitionInfoText(info));
    emit logText(QStringLiteral("Simulator: %1 delivered image %2 (%3x%4)")
                     .arg(m_name)
                     .arg(m_images)
                     .arg(image.width())
                     .arg(image.height()));

    // This is checked after delivery, so the Nth image still arrives. From then on m_failed
    // refuses every later non-information request except Flashing, Detecting and Restarting.
    if (m_config.errorAfterImages > 0 && m_images >= m_config.errorAfterImages) {
        m_failed = true;
        emit logText(QStringLiteral("[bold,red]Simulator: %1 fails after %2 image(s) (ErrorAfterImages)")
                         .arg(m_name)
                         .arg(m_images));
        setState(Error);
    }
}
