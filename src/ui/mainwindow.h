#pragma once

#include <QMainWindow>
#include <QPoint>

#include "acquisition/acquisitionwriter.h"
#include "acquisition/hardwarelibrary.h"
#include "core/hardwarestatus.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"

#include <functional>

class DeviceArrivalMonitor;
class QSizeGrip;
class QVeltraProportionalGrip;
namespace Ui {
class NEV5WClass;
}

// The module's only top-level window: a small frameless panel, always on top,
// holding the status gauge, the orientation widget and the setup and close
// buttons. It keeps its width-to-height ratio, remembers its position, can be
// dragged anywhere, and applies command lines forwarded by later starts.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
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

    // Free bytes available to the user in a folder, or -1 when the file system
    // cannot tell. Tests replace it; the default asks the real file system.
    typedef std::function<qint64(const QString& folder)> FreeSpaceProbe;
    static void setFreeSpaceProbe(FreeSpaceProbe probe);
    // Shows a modal message box with one OK button: critical (disk problems, no
    // parent) or warning (refused drops, the window as parent). Tests replace it.
    enum class MessageKind { Critical, Warning };
    typedef std::function<void(MessageKind kind, QWidget* parent, const QString& title, const QString& text)>
        MessageHook;
    static void setMessageHook(MessageHook show);
    // Milliseconds of a monotonic clock for the restart throttle. Tests replace it.
    static void setMonotonicClock(std::function<qint64()> clock);
    static void resetRestartThrottle();

    // The mouse buttons and keys held at a click of the setup button. Tests
    // replace it; the default asks the application.
    typedef std::function<QPair<Qt::MouseButtons, Qt::KeyboardModifiers>()> ClickState;
    static void setClickState(ClickState state);
    static bool isSetupInProgress();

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
    // NoSpace with its message box: the image folder is full or not writable.
    void reportDiskProblem(const QString& text);
    // Connects one unit; false when it has no sensors (it then only logs).
    bool wireUnit(QObject* unit);
    void showAcquisitionOnGauge(const GaugeDisplay& display);
    void startRebuildTool(const AcquisitionWriter::Result& result);
    void unwireUnit(QObject* unit);

    Ui::NEV5WClass* m_ui;
    QVeltraDialogLogger m_log;
    QVeltraDialogManualStep m_manualStep;
    QVeltraProportionalGrip* m_proportionalGrip = nullptr;
    QSizeGrip* m_sizeGrip = nullptr;
    QPoint m_dragOrigin;
    bool m_adjustingFlags = false;

    HardwareLibrary m_hardware;
    hardwareStatus m_status = Unknown;
    DeviceArrivalMonitor* m_deviceArrival = nullptr;
};
