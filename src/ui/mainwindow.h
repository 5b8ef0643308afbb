#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSet>
#include <QTimer>

#include <memory>
#include <optional>

#include "acquisition/acquisitioncycle.h"
#include "acquisition/acquisitionwriter.h"
#include "acquisition/hardwarelibrary.h"
#include "acquisition/startupchecks.h"
#include "core/hardwarestatus.h"
#include "core/hostcommand.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"
#include "ui/setupsession.h"
#include "ui/windowservices.h"

class DeviceArrivalMonitor;
class DropQueue;
class RebuildLauncher;
class PacsOutbox;
class QLabel;
struct GaugeDisplay;
class QSizeGrip;
class QVeltraProportionalGrip;
namespace Ui {
class NEV5WClass;
}

// The module's only top-level window: a small frameless panel, always on top,
// holding the status gauge, the orientation widget and the setup and close
// buttons. It keeps its width-to-height ratio, remembers its position, can be
// dragged anywhere, and applies command lines forwarded by later starts.
//
// It is also where the sensors' signals arrive and the cycle's timers run;
// the decisions behind them are made elsewhere: AcquisitionCycle (what a
// status calls for), StartupChecks (the image folder), SetupSession (the setup
// button), AcquisitionWriter and RebuildLauncher (each image), DroppedFiles.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The services are the real ones unless a test hands in its own; they
    // are in place before the first timer fires.
    explicit MainWindow(QWidget* parent = nullptr, WindowServices services = WindowServices());
    ~MainWindow() override;

    Ui::NEV5WClass* form() const { return m_ui; }
    QVeltraDialogLogger& log() { return m_log; }
    QVeltraDialogManualStep& manualStep() { return m_manualStep; }

    // Installs the translators for the language and sets the form's texts again.
    void applyLanguage(const QString& language);
    // What a host's command asks of the window: raised; closed on "close";
    // its language and the sensor's orientation; the image folder it hands
    // over checked. A command that is not valid, or one after the close, does nothing.
    void applyHostCommand(const HostCommand& command);

    // Puts the window where it was last closed (or top centre of the first screen
    // when Shift is held or nothing is stored) and lays out the children.
    void restorePosition();

    hardwareStatus currentStatus() const { return m_status; }
    HardwareLibrary& hardware() { return m_hardware; }
    // True while the setup dialog is open.
    bool isSetupInProgress() const { return m_setup->inProgress(); }
    // The most statuses that ever waited while another was being handled.
    int statusBacklogHighWater() const { return m_statuses.highWater(); }

signals:
    void gotoStatus(hardwareStatus status);
    void gotoUnitStatus(QString unit, hardwareStatus status);
    void setHardwareParameter(QString name, QVariant value);

public slots:
    void startupTest();
    void restartTest();
    void gaugeDoubleClicked();
    void forwardToLog(QString text);
    void forwardToAdvancedLog(QString text);
    void statusChanged(hardwareStatus status);
    void statusRejected();
    // The command object's JSON text, read (HostCommand) and applied.
    void commandLineReceived(QString json);
    void dataRead(QString data);
    void doSetup();
    void imageAcquired(const QImage& image, const QString& info);
    void imageAndBlackAcquired(const QImage& image, const QImage& black, const QString& info);
    void preStartupTest();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    // Hands the settings the window's widgets show to them: at construction
    // and whenever the store says they have changed.
    void applySettings();

private:
    int gaugeFigure() const;
    void layoutChildren();
    // The log line, the current status and the manual step dialog: every
    // change of status starts so. Nothing here lets events run: the gauge, the
    // log and the dialog repaint when the event loop next turns.
    void enterStatus(hardwareStatus status);
    // Every status, a unit's or the window's own, goes through here: one at a
    // time, never nested (AcquisitionCycle::StatusQueue).
    void handleStatus(hardwareStatus status);
    void reactToStatus(hardwareStatus status);
    // True when the slot runs for a unit wired now (or is called directly):
    // calls a released unit queued before it was disconnected are dropped.
    bool fromWiredUnit() const;
    // Stores one image with the patient and practitioner of `context`, shows
    // it on the gauge and starts the rebuild; the next cycle follows when
    // `continueCycle` is set and all went well.
    void storeAcquisition(const QImage& image, const QImage& black, const QString& info,
                          const AcquisitionWriter::Context& context, bool continueCycle);
    // A folder handed over while the units work: checked at once, and when
    // it cannot take images the cycle stops as at start-up.
    void checkHandedOverFolder();
    // NoSpace with its message box: the image folder is full or not writable.
    void reportDiskProblem(StartupChecks::Problem problem, const QString& note = QString());
    // Stores the images kept while the image folder failed, and rebuilds them.
    void completeRecoveredAcquisitions();
    // Connects one unit; false when it has no sensors (it then only logs).
    bool wireUnit(QObject* unit);
    void unwireUnit(QObject* unit);
    // Disconnects every unit and resets the driver; the library is unloaded
    // from the event loop once the calls its units queued before have been
    // delivered, and never at exit (something may still hold its data).
    void releaseHardware();
    void showAcquisitionOnGauge(const GaugeDisplay& display);

    WindowServices m_services;
    Ui::NEV5WClass* m_ui;
    QVeltraDialogLogger m_log;
    QVeltraDialogManualStep m_manualStep;
    QVeltraProportionalGrip* m_proportionalGrip = nullptr;
    QSizeGrip* m_sizeGrip = nullptr;
    QPoint m_dragOrigin;
    bool m_adjustingFlags = false;
    bool m_iconAsked = false;
    // The first forwarded command without "lang" applies the stored
    // language; later ones leave the language alone.
    bool m_languageApplied = false;

    HardwareLibrary m_hardware;
    hardwareStatus m_status = Unknown;
    AcquisitionCycle::RestartThrottle m_restartThrottle;
    AcquisitionCycle::RestartDeferral m_restartDeferral;
    QTimer m_restartRetry;
    // Takes the last image's dose off the gauge a while after it; every new
    // image starts it again, so that it never clears a newer one early.
    QTimer m_gaugeReset;
    AcquisitionCycle::StatusQueue m_statuses;
    QSet<const QObject*> m_wiredUnits;
    // Patient, practitioner and folder as they were when the exposure began.
    std::optional<AcquisitionWriter::Context> m_exposure;
    // The image folder's failure has been shown; a start-up that finds the
    // folder usable again clears it.
    bool m_storageProblemShown = false;
    // The window has been closed: the module is ending.
    bool m_closed = false;
    // Slots a unit is calling right now (a message box may run a nested event
    // loop inside one): its library is not reset under its own call.
    int m_unitCalls = 0;
    bool m_resetPending = false;
    struct UnitCall;
    DeviceArrivalMonitor* m_deviceArrival = nullptr;
    std::unique_ptr<SetupSession> m_setup;
    RebuildLauncher* m_rebuilds = nullptr;
    // The store queue towards the PACS, while sending is on, and the line that
    // says what waits for it.
    void applyPacsSettings();
    // Notes a run about to start in the PACS outbox, so that its object is sent
    // even when the run ends after this window.
    void notePacsRun(const QString& nftPath);
    PacsOutbox* m_pacs = nullptr;
    QLabel* m_pacsStatus = nullptr;
    QStringList m_pacsPeer;
    DropQueue* m_drops = nullptr;
};
