#pragma once

#include <QMainWindow>
#include <QPoint>

#include <memory>

#include "acquisition/acquisitioncycle.h"
#include "acquisition/hardwarelibrary.h"
#include "acquisition/startupchecks.h"
#include "core/hardwarestatus.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"
#include "ui/setupsession.h"
#include "ui/windowservices.h"

class DeviceArrivalMonitor;
class DropQueue;
class RebuildLauncher;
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

    // Puts the window where it was last closed (or top centre of the first screen
    // when Shift is held or nothing is stored) and lays out the children.
    void restorePosition();

    hardwareStatus currentStatus() const { return m_status; }
    HardwareLibrary& hardware() { return m_hardware; }
    // True while the setup dialog is open.
    bool isSetupInProgress() const { return m_setup->inProgress(); }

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
    // The log line, the current status and the manual step dialog, then a
    // repaint: every change of status starts so.
    void enterStatus(hardwareStatus status);
    // NoSpace with its message box: the image folder is full or not writable.
    void reportDiskProblem(StartupChecks::Problem problem, const QString& note = QString());
    // Stores the images kept while the image folder failed, and rebuilds them.
    void completeRecoveredAcquisitions();
    // Connects one unit; false when it has no sensors (it then only logs).
    bool wireUnit(QObject* unit);
    void unwireUnit(QObject* unit);
    // Disconnects every unit, resets the driver and unloads it.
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
    // The first forwarded command without "lang" applies the stored
    // language; later ones leave the language alone.
    bool m_languageApplied = false;

    HardwareLibrary m_hardware;
    hardwareStatus m_status = Unknown;
    AcquisitionCycle::RestartThrottle m_restartThrottle;
    DeviceArrivalMonitor* m_deviceArrival = nullptr;
    std::unique_ptr<SetupSession> m_setup;
    RebuildLauncher* m_rebuilds = nullptr;
    DropQueue* m_drops = nullptr;
};
