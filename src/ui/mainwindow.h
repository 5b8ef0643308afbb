#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QTimer>

#include <memory>

#include "acquisition/sensorsession.h"
#include "acquisition/startupchecks.h"
#include "core/hardwarestatus.h"
#include "core/hostcommand.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"
#include "ui/log/servicewindows.h"
#include "ui/setupsession.h"
#include "ui/windowservices.h"

class Delivery;
class StatusRows;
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
// It only wires and shows. The sensors and their cycle are the SensorSession's,
// what becomes of an image the Delivery's, a click of the setup button the
// SetupSession's: the window passes their reports to the gauge, the log, the
// manual step dialog and the user's eyes.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The services are the real ones unless a test hands in its own; they
    // are in place before the first timer fires.
    explicit MainWindow(QWidget* parent = nullptr, WindowServices services = WindowServices());
    ~MainWindow() override;

    Ui::NEV5WClass* form() const { return m_ui; }
    // The service windows are built once the window is up, or here when asked
    // for before.
    QVeltraDialogLogger& log() { return m_service->logWindow(); }
    QVeltraDialogManualStep& manualStep() { return m_service->manualStep(); }
    ServiceWindows& serviceWindows() { return *m_service; }
    SensorSession& session() { return *m_session; }
    Delivery& delivery() { return *m_delivery; }

    // Installs the translators for the language and sets the form's texts again.
    void applyLanguage(const QString& language);
    // What a host's command asks of the window: raised; closed on "close";
    // its language and the sensor's orientation; the image folder it hands
    // over checked. A command that is not valid, or one after the close, does nothing.
    void applyHostCommand(const HostCommand& command);

    // Puts the window where it was last closed (or top centre of the first screen
    // when Shift is held or nothing is stored) and lays out the children.
    void restorePosition();

    // True while the setup dialog is open.
    bool isSetupInProgress() const { return m_setup->inProgress(); }

signals:
    // What the cycle asks of every wired unit (the session's requests).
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
    void changeEvent(QEvent* event) override;

private slots:
    // Hands the settings the window's widgets show to them: at construction
    // and whenever the store says they have changed.
    void applySettings();

private:
    int gaugeFigure() const;
    void layoutChildren();
    void wireSession();
    void wireDelivery();
    // A folder handed over while the units work: checked at once, and when
    // it cannot take images the cycle stops as at start-up.
    void checkHandedOverFolder();
    // NoSpace, and a message box when the user is to be told: the image
    // folder is full or not writable, which folder, and how to go on.
    void reportDiskProblem(const StartupChecks::Report& report, const QString& note, bool tellUser);
    void showPacsStatus(const QString& text);
    // The patient the next image is filed under, in its row and the title.
    void showPatient();
    // The height the size rule gives a width, with the rows under the panel.
    int wantedHeight(int width) const;
    // Texts set in code rather than by the form: accessible names and
    // descriptions, and the patient's row, in the current language.
    void retranslateTexts();

    WindowServices m_services;
    Ui::NEV5WClass* m_ui;
    // The log and the service windows over it.
    std::unique_ptr<ServiceWindows> m_service;
    QVeltraProportionalGrip* m_proportionalGrip = nullptr;
    QSizeGrip* m_sizeGrip = nullptr;
    QPoint m_dragOrigin;
    bool m_adjustingFlags = false;
    bool m_iconAsked = false;
    // The first forwarded command without "lang" applies the stored
    // language; later ones leave the language alone.
    bool m_languageApplied = false;
    // The window has been closed: the module is ending.
    bool m_closed = false;

    SensorSession* m_session = nullptr;
    Delivery* m_delivery = nullptr;
    std::unique_ptr<SetupSession> m_setup;
    // The manual step dialog shows the latest status once per turn of the
    // event loop: a burst of statuses costs one repaint, not thousands.
    QTimer m_manualStepStatus;
    // The patient's row and the PACS row under the panel.
    StatusRows* m_rows = nullptr;
};
