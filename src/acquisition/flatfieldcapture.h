#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>


#include "core/flatfield.h"
#include "core/hardwarestatus.h"

class QVeltraNEV5UParameters;

// Takes the images of a flat-field calibration with the sensor: first the dark
// images (the sensor armed and read out without X-rays), then the uniform
// exposures (armed, the technician exposes without an object). It drives the
// same working cycle as the main window (AcquisitionCycle::react for Flashed
// and Reserved, Reserving for the next image) through requestStatus and
// requestParameter, and keeps every image in memory, in the calibration:
// nothing reaches an image folder.
//
// The sensor session feeds it the units' statuses and images while it is
// attached (SensorSession::attachCapture): in the module while the
// calibration dialog runs, and in krix-flatfield.
class FlatFieldCapture : public QObject
{
    Q_OBJECT
public:
    enum class Phase { Idle, Darks, Exposures, Done, Failed, Cancelled };
    enum class Failure { None, NoSensor, SensorFault };

    static constexpr int kMinimumExposures = 4;
    static constexpr int kDefaultExposures = 8;
    static constexpr int kMaximumImages = 64;
    // A sensor that says nothing for this long while it should has failed;
    // waiting for the technician's exposure is not counted.
    static constexpr int kDefaultAnswerMs = 15000;

    explicit FlatFieldCapture(QVeltraNEV5UParameters& store, QObject* parent = nullptr);
    ~FlatFieldCapture() override;

    // Starts with the request `first`: Reserving when the units run already,
    // Flashing when they have just been loaded. False (nothing requested) for
    // counts out of range: darks 1 to kMaximumImages, exposures
    // kMinimumExposures to kMaximumImages.
    bool start(int darks, int exposures, hardwareStatus first = Reserving);
    // Stops taking images; what was taken is dropped.
    void cancel();
    void setAnswerTimeout(int ms) { m_answer.setInterval(ms); }

    Phase phase() const { return m_phase; }
    bool running() const { return m_phase == Phase::Darks || m_phase == Phase::Exposures; }
    // Images taken in the current phase, and how many it wants.
    int taken() const { return m_taken; }
    int wanted() const { return m_phase == Phase::Darks ? m_darks : m_exposures; }
    // Armed during the exposures: the technician may expose now.
    bool waitingForExposure() const { return m_waiting; }
    // A read-out is under way: an image is on its way.
    bool imageUnderWay() const { return m_underWay; }
    Failure failure() const { return m_failure; }
    QString failureText() const { return m_failureText; }
    // SENSOR/Type of the first image's information: it names the calibration folder.
    QString sensorType() const { return m_sensorType; }

    // Averages and checks what was taken (after Done).
    FlatFieldCalibration::Result result() const { return m_calibration.compute(); }

public slots:
    void statusReported(hardwareStatus status);
    void imageDelivered(const QImage& image, const QImage& black, const QString& info);
    // An image delivered without its dark image.
    void imageAcquired(const QImage& image, const QString& info) { imageDelivered(image, QImage(), info); }

signals:
    void requestStatus(hardwareStatus status);
    void requestParameter(QString name, QVariant value);
    // The phase, the count or the waiting changed.
    void progressed();
    // Done, Failed or Cancelled.
    void finished();

private:
    void fail(Failure failure, const QString& text);
    void nextImage();

    QVeltraNEV5UParameters& m_store;
    FlatFieldCalibration m_calibration;
    Phase m_phase = Phase::Idle;
    int m_darks = 0;
    int m_exposures = 0;
    int m_taken = 0;
    bool m_waiting = false;
    bool m_underWay = false;
    bool m_answered = false;
    Failure m_failure = Failure::None;
    QString m_failureText;
    QString m_sensorType;
    QTimer m_answer;
};
