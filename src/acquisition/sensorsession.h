#pragma once

#include <QDir>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

#include "acquisition/acquisitioncycle.h"
#include "acquisition/acquisitionwriter.h"
#include "acquisition/driverfootprint.h"
#include "acquisition/flatfieldcapture.h"
#include "acquisition/hardwarelibrary.h"
#include "acquisition/setuphardwareunit.h"
#include "core/hardwarestatus.h"

class DeviceArrivalMonitor;
class QVeltraNEV5UParameters;

// The one owner of the sensor driver library and its units. It loads the
// library, enumerates and wires the units (the only place that spells the
// driver's signal and slot signatures), follows their statuses one at a time
// through the working cycle, and hands every image on with the patient and
// folder of its exposure. It restarts detection when asked (at most once in
// 5 s, never under an exposure), and releases the units when the module ends.
//
// The library is written by others: everything it hands over is copied before
// it is kept, it is never reset while a unit's own call is on the stack, and it
// is unloaded only once its units' queued calls have run and it left nothing
// behind that could call into it later (DriverFootprint). At the end of the
// module it is reset and left loaded.
//
// A flat-field calibration may take the units over (attachCapture): it then
// receives every status and image, and no image reaches a patient's folder.
//
// No widgets: the window shows what this reports.
class SensorSession : public QObject
{
    Q_OBJECT
public:
    // One image as a unit delivered it.
    struct Acquisition
    {
        QImage image;
        QImage black;        // null without a dark image
        QString info;        // the acquisition information, a copy of the driver's text
        // Patient, practitioner and folder as they were when the exposure began.
        AcquisitionWriter::Context context;
        // False for an image of a unit released since (a restart, the end): it
        // is stored, but its unit is not asked for another one.
        bool continueCycle = true;
    };

    explicit SensorSession(QVeltraNEV5UParameters& store, QObject* parent = nullptr);
    ~SensorSession() override;

    // The library file; by default "VeltraXRayHardware" in the base directory.
    void setLibrary(const QDir& folder, const QString& fileName);
    // Milliseconds of a monotonic clock (the restart throttle and deferral).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // Asked first at every start of detection; false stops it there (the
    // check has said why). The image folder's checks go here.
    void setStartCheck(std::function<bool()> check) { m_startCheck = std::move(check); }
    // True while images a unit delivered are still being stored: the
    // library they came from is not unloaded meanwhile.
    void setImagesHeld(std::function<bool()> held) { m_imagesHeld = std::move(held); }
    // Restarts detection a second after a device is plugged in; how devices
    // are watched here, for the log.
    QString watchDeviceArrivals();

    hardwareStatus currentStatus() const { return m_status; }
    // A library handle is current (loaded or about to load).
    bool isLoaded() const { return m_library.isLoaded(); }
    // A unit with sensors is wired now.
    bool hasSensor() const { return !m_wired.isEmpty(); }
    // The module is ending: no request reaches the units any more.
    bool isEnding() const { return m_ending; }
    // The most statuses that ever waited while another was being handled.
    int statusBacklogHighWater() const { return m_statuses.highWater(); }
    QString libraryFileName() const { return m_library.libraryFileName(); }

    // Loads the library when needed, enumerates and wires its units; the
    // number of units with sensors. Requests nothing.
    int loadUnits();
    // Wires units the program provides itself, without a library (the same
    // wiring as a library's units); the number with sensors.
    int wireUnits(const QVector<QPointer<QObject>>& units);

    // The units as the setup dialog lists them (all of the library's, ignored
    // ones included); nothing without a library.
    std::optional<QVector<SetupHardwareUnit>> listUnits();
    // Wires listed units to a setup page: each unit's information text reaches
    // listener's dataRead(QString), and listener's gotoStatus(hardwareStatus)
    // and gotoUnitStatus(QString,hardwareStatus) signals reach the units.
    void wireListing(QObject* listener, const QVector<SetupHardwareUnit>& units);

    // A calibration takes the units' statuses and images until detached; its
    // requests go to the units. False when no sensor is wired.
    bool attachCapture(FlatFieldCapture* capture);
    // Gives the cycle back; a read-out still under way is swallowed first.
    void detachCapture(FlatFieldCapture* capture);
    bool captureActive() const { return m_capture || m_swallowNext; }

public slots:
    // Detection: the start check, the library, the units, then Flashing.
    void startupTest();
    // Unloads the library and starts detection 5 s later; ignored within 5 s
    // of the last accepted restart, put off while an exposure is under way.
    void restartTest();
    void scheduleRestart(int delayMs);
    // A device was plugged in (the window's native events tell it on some systems).
    void deviceArrived() { scheduleRestart(1000); }
    // A status the module sets itself (NoSpace): it goes through the cycle as
    // a unit's would, one at a time with them.
    void enterStatus(hardwareStatus status);
    // The next cycle, 250 ms after a stored image.
    void continueCycle();
    // Disconnects the units and resets the driver without starting detection
    // again (an image folder that fails while the units wait).
    void stopDetection();
    // The module ends: units released, library reset and left loaded. Calls
    // the units queued before are still delivered (their images are stored).
    void end();

    void requestStatus(hardwareStatus status);
    void requestUnitStatus(QString sensor, hardwareStatus status);
    void requestParameter(QString name, QVariant value);

signals:
    // Towards every wired unit.
    void gotoStatus(hardwareStatus status);
    void gotoUnitStatus(QString sensor, hardwareStatus status);
    void setHardwareParameter(QString name, QVariant value);

    // A status to show as it is: every status a unit reports, and NoHardware
    // when detection finds no sensor.
    void statusShown(hardwareStatus status);
    // Every status the cycle takes, a unit's or the module's own.
    void statusEntered(hardwareStatus status);
    void imageDelivered(const SensorSession::Acquisition& acquisition);
    // A unit's information text (a copy).
    void dataRead(const QString& data);
    void logLine(const QString& line);
    void logAdvancedLine(const QString& line);
    // The log is to write its warning file (NoSpace, NoHardware, Error).
    void warningDue();

public slots:
    // What the units send, by their contract's signatures (a call from
    // elsewhere counts as from a wired unit).
    void unitStatusChanged(hardwareStatus status);
    void unitStatusRejected();
    void unitImageAcquired(const QImage& image, const QString& info);
    void unitImageAndBlackAcquired(const QImage& image, const QImage& black, const QString& info);
    void unitLogText(QString text);
    void unitLogAdvancedText(QString text);
    void unitDataRead(QString data);

private:
    struct UnitCall;

    bool fromWiredUnit() const;
    bool wireUnit(QObject* unit);
    void unwireUnit(QObject* unit);
    void handleStatus(hardwareStatus status);
    void reactToStatus(hardwareStatus status, int repeats);
    void noteStatus(hardwareStatus status);
    bool captureTakesStatus(hardwareStatus status);
    bool captureTakesImage(const QImage& image, const QImage& black, const QString& info);
    void release();
    void unloadReleased();

    QVeltraNEV5UParameters& m_store;
    HardwareLibrary m_library;
    DriverFootprint m_footprint;
    Platform::LibraryImage m_image;
    QVector<QPointer<QObject>> m_units;      // as last enumerated
    QSet<const QObject*> m_wired;            // units with sensors, wired for the cycle
    std::function<qint64()> m_clock;
    std::function<bool()> m_startCheck;
    std::function<bool()> m_imagesHeld;

    hardwareStatus m_status = Unknown;
    AcquisitionCycle::StatusQueue m_statuses;
    AcquisitionCycle::RestartThrottle m_restartThrottle;
    AcquisitionCycle::RestartDeferral m_restartDeferral;
    QTimer m_restartRetry;

    // The patient, practitioner and folder of the exposure under way; taken
    // again at the next exposure after an image, or when the settings change.
    std::optional<AcquisitionWriter::Context> m_exposure;
    bool m_exposureStale = true;

    // Slots a unit is calling right now (a message box may run a nested event
    // loop inside one): its library is not reset under its own call.
    int m_unitCalls = 0;
    bool m_resetPending = false;
    bool m_ending = false;
    // What the driver left is looked at a few times before its library is
    // kept for good.
    static constexpr int kUnloadChecks = 10;
    static constexpr int kUnloadCheckMs = 20;
    int m_unloadChecks = 0;

    DeviceArrivalMonitor* m_deviceArrival = nullptr;
    QPointer<FlatFieldCapture> m_capture;
    QVector<QMetaObject::Connection> m_captureLinks;
    bool m_swallowNext = false;
};

Q_DECLARE_METATYPE(SensorSession::Acquisition)
