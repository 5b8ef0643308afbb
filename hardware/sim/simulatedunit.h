#pragma once

#include <QRandomGenerator>
#include <QStringList>
#include <QVariantMap>

#include <functional>

#include "simulatorconfig.h"
#include "veltraxrayhardware.h"

class QTimer;
class SimulatedSensor;

// One simulated hardware unit. It follows requested statuses with small delays,
// answers information requests with dataRead texts, and once armed exposes by
// itself (after ExposeDelayMs), on a trigger file, or on a request for
// Acquiring. Requests that make no sense in the current state are logged on the
// advanced channel, as a real device's firmware would complain, and then either
// carried out or refused with gotoStatusRejected().
//
// All state lives in the unit's own thread (its own QThread with WorkerThread=1);
// only displayName() and sensors(), fixed at construction, are read from KRIX's
// thread.
class SimulatedUnit : public VeltraXRayHardware
{
    Q_OBJECT
public:
    SimulatedUnit(const SimulatorConfig& config, int unitNumber, const QString& name, QObject* parent = nullptr);
    ~SimulatedUnit() override;

    void initialize() override;
    void release() override;
    QString displayName() const override;
    QVector<VeltraXRaySensor*>& sensors() override;

    // Problems found in the configuration; initialize() logs them.
    void setPendingWarnings(const QStringList& warnings);

public slots:
    void setParameter(QString name, QVariant value) override;
    void gotoStatus(hardwareStatus status) override;
    void gotoUnitStatus(QString sensor, hardwareStatus status) override;

private:
    static constexpr int kAllSensors = -1;
    static constexpr int kNotMine = -2;

    void initializeHere();
    void releaseHere();
    int findSensor(const QString& name) const;
    SimulatedSensor* sensorAt(int index) const;

    void handleRequest(hardwareStatus status, int sensorIndex);
    void answerInformation(hardwareStatus request, int sensorIndex);
    void refuse(const QString& why);
    void complain(const QString& what);

    void setState(hardwareStatus status);
    // Reports each status one step delay after the previous, then runs done.
    void runSteps(const QList<hardwareStatus>& statuses, std::function<void()> done = {});
    void advanceStep();
    void cancelActivity();
    void armed();
    void checkTrigger();
    // withoutXRays: a read-out of the detector alone (its dark image).
    void startExposure(bool withoutXRays = false);
    void deliverImage(bool withoutXRays);
    bool readingOut() const;
    bool armedNow() const;

    const SimulatorConfig m_config;
    const int m_unitNumber;
    const QString m_name;
    QVector<VeltraXRaySensor*> m_sensors;
    QStringList m_pendingWarnings;

    hardwareStatus m_state = Detected;
    bool m_failed = false;
    bool m_lowResolution = false;
    int m_activeSensor = 0;
    int m_images = 0;
    QVariantMap m_parameters;
    QRandomGenerator m_random;

    QTimer* m_stepTimer = nullptr;
    QTimer* m_exposeTimer = nullptr;
    QTimer* m_triggerTimer = nullptr;
    QList<hardwareStatus> m_steps;
    std::function<void()> m_stepsDone;
};
