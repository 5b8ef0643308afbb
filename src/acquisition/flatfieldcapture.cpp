/*
 * Runs a flat-field capture as a state machine driven from outside. start() resets the state and
 * asks for the first status. statusReported() answers each unit status with the requests the
 * working cycle would make, and imageDelivered() files each image into the calibration, moving
 * from the dark phase to the exposure phase and then to Done. One single-shot timer is restarted
 * whenever an answer is due and stopped only while the technician must expose. Every end emits
 * progressed() and then finished(), and Failed and Cancelled drop the images taken.
 */
#include "acquisition/flatfieldcapture.h"

#include "acquisition/acquisitioncycle.h"
#include "acquisition/hardwarelibrary.h"
#include "config/qveltranev5uparameters.h"
#include "core/qveltrahelper.h"
#include "core/sidecarkeys.h"

FlatFieldCapture::FlatFieldCapture(QVeltraNEV5UParameters& store, QObject* parent)
    : QObject(parent), m_store(store)
{
    m_answer.setSingleShot(true);
    m_answer.setInterval(kDefaultAnswerMs);
    // m_answered tells the two silences apart: a sensor that reported no status since start()
    // counts as absent, and one that reported and then went quiet counts as faulty.
    connect(&m_answer, &QTimer::timeout, this, [this] {
        if (!running())
            return;
        if (m_answered)
            fail(Failure::SensorFault, tr("The sensor stopped answering."));
        else
            fail(Failure::NoSensor, tr("No sensor answers."));
    });
}

FlatFieldCapture::~FlatFieldCapture() = default;

bool FlatFieldCapture::start(int darks, int exposures, hardwareStatus first)
{
    // A refused start changes nothing, not even a running capture. For example, start(0, 8) and
    // start(4, 3) return false and emit no signal.
    if (running() || darks < 1 || darks > kMaximumImages || exposures < kMinimumExposures
        || exposures > kMaximumImages)
        return false;
    m_calibration = FlatFieldCalibration();
    m_darks = darks;
    m_exposures = exposures;
    m_taken = 0;
    m_waiting = false;
    m_underWay = false;
    m_answered = false;
    m_failure = Failure::None;
    m_failureText.clear();
    m_sensorType.clear();
    m_phase = Phase::Darks;
    emit progressed();
    // The timer runs before the first request goes out, so a sensor that never answers fails after
    // the interval (15 s by default).
    m_answer.start();
    emit requestStatus(first);
    return true;
}

void FlatFieldCapture::cancel()
{
    if (!running())
        return;
    m_answer.stop();
    m_waiting = false;
    m_phase = Phase::Cancelled;
    m_calibration = FlatFieldCalibration();
    emit progressed();
    emit finished();
}

void FlatFieldCapture::fail(Failure failure, const QString& text)
{
    m_answer.stop();
    m_waiting = false;
    m_failure = failure;
    m_failureText = text;
    m_phase = Phase::Failed;
    m_calibration = FlatFieldCalibration();
    emit progressed();
    emit finished();
}

void FlatFieldCapture::statusReported(hardwareStatus status)
{
    if (!running())
        return;
    m_answered = true;
    // Acquired counts as under way too, because its image has not been delivered yet.
    m_underWay = AcquisitionCycle::isExposureUnderWay(status) || status == Acquired;
    switch (status) {
    case NoHardware:
        fail(Failure::NoSensor, tr("The sensor is no longer connected."));
        return;
    case Error:
        fail(Failure::SensorFault, tr("The sensor reported an error."));
        return;
    case Armed:
    case ArmedLowResolution:
        if (m_phase == Phase::Darks) {
            // Read out at once, before anything can expose it.
            m_answer.start();
            emit requestStatus(Acquiring);
        } else {
            // The technician's turn: no time limit.
            m_answer.stop();
            m_waiting = true;
            emit progressed();
        }
        return;
    default:
        break;
    }
    // Any status other than Armed ends the technician's turn, so the waiting flag drops and the
    // answer timer runs again.
    if (m_waiting) {
        m_waiting = false;
        emit progressed();
    }
    m_answer.start();
    // Flashed and Reserved as in the working cycle: the information reads,
    // the reservation, the exposure parameters and the arming.
    const AcquisitionCycle::Reaction reaction = AcquisitionCycle::react(status, m_store);
    for (const AcquisitionCycle::HardwareParameter& parameter : reaction.parameters)
        emit requestParameter(parameter.name, parameter.value);
    for (hardwareStatus request : reaction.requests)
        emit requestStatus(request);
}

void FlatFieldCapture::imageDelivered(const QImage& image, const QImage& black, const QString& info)
{
    Q_UNUSED(black)
    if (!running())
        return;
    m_underWay = false;
    m_waiting = false;
    if (image.isNull()) {
        fail(Failure::SensorFault, tr("The sensor delivered an empty image."));
        return;
    }
    if (m_sensorType.isEmpty()) {
        const QVeltraSectionMap sections = QVeltraHelper::readIni(HardwareLibrary::ownCopy(info));
        m_sensorType = sections.value(Sidecar::Sensor).value(Sidecar::Type).toString().trimmed();
    }
    QString error;
    // The phase decides where the image goes. An image the calibration refuses fails the whole
    // capture, with the calibration's error text, instead of being taken again.
    const bool added = m_phase == Phase::Darks ? m_calibration.addDark(image, &error)
                                               : m_calibration.addExposure(image, &error);
    if (!added) {
        fail(Failure::SensorFault, tr("The sensor delivered an unusable image: %1").arg(error));
        return;
    }
    ++m_taken;
    // Each phase counts from zero. With 2 darks and 8 exposures, the second dark switches to
    // Exposures with m_taken back at 0, and the eighth exposure ends in Done without asking for
    // another image.
    if (m_phase == Phase::Darks && m_taken >= m_darks) {
        m_phase = Phase::Exposures;
        m_taken = 0;
    } else if (m_phase == Phase::Exposures && m_taken >= m_exposures) {
        m_answer.stop();
        m_phase = Phase::Done;
        emit progressed();
        emit finished();
        return;
    }
    emit progressed();
    nextImage();
}

void FlatFieldCapture::nextImage()
{
    // As after a stored image: the sensor is reserved again a moment later.
    m_answer.start();
    // The answer timer already runs during the 250 ms pause, so the pause counts against the
    // answer time. The running() check drops the request if the capture was cancelled or failed in
    // the meantime.
    QTimer::singleShot(250, this, [this] {
        if (running())
            emit requestStatus(Reserving);
    });
}
