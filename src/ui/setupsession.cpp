/*
 * Handles one click on the setup control. A right-button click reloads the application style, and
 * Shift, Ctrl and Alt held together open the log and manual step windows. Any other click runs the
 * setup dialog, first asking for the service password when the configuration is shared. While the
 * modal dialog is open, a timer polls the units and keeps the gauge at InSetup. The status held
 * before the dialog then decides between restarting detection and requesting a reservation.
 */
#include "ui/setupsession.h"

#include "acquisition/sensorsession.h"
#include "config/qveltranev5uparameters.h"
#include "core/installlayout.h"
#include "core/qveltrahelper.h"
#include "ui/applicationstyle.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltranev5usetup.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"
#include "ui/log/servicewindows.h"
#include "ui/widgets/qveltracirclewidget.h"

#include <QCoreApplication>
#include <QTimer>

SetupSession::SetupSession(Window window) : m_window(std::move(window)) {}

bool SetupSession::askServicePassword(QWidget* parent)
{
    QVeltraDialogPassword password(parent);
    return password.exec() == QDialog::Accepted;
}

void SetupSession::click(const WindowServices::ClickState& state)
{
    const Qt::MouseButtons buttons = state.first;
    const Qt::KeyboardModifiers keys = state.second;

    // The right button is tested first, so a right click with the service keys held only reloads
    // the style.
    if (buttons & Qt::RightButton) {
        ApplicationStyle::reload(InstallLayout::dataDirectory());
        return;
    }

    const Qt::KeyboardModifiers service = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // All three modifiers must be down; extra ones such as Meta do not stop the service windows
    // from opening.
    if ((keys & service) == service) {
        QVeltraDialogLogger& log = m_window.service->logWindow();
        QVeltraDialogManualStep& manualStep = m_window.service->manualStep();
        // The log gets its final geometry before placeBeside runs, so the manual step is placed
        // against that position and size.
        log.setGeometry(0, 0, 640, 480);
        log.show();
        manualStep.placeBeside(&log);
        manualStep.show();
        return;
    }

    // exec() and processEvents() both spin the event loop, so a second click can arrive while the
    // dialog is open; the flag makes it return here. It is cleared on the refused-password path as
    // well as after the dialog.
    if (m_inProgress)
        return;
    m_inProgress = true;
    if (QVeltraNEV5UParameters::instance()->isSharedConfiguration() && !askServicePassword(m_window.widget)) {
        m_inProgress = false;
        return;
    }
    runSetupDialog();
    m_inProgress = false;
}

void SetupSession::runSetupDialog()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    QVeltraCircleWidget* gauge = m_window.gauge;
    // Captured before InSetup overwrites it; only this earlier value picks the branch taken after
    // the dialog closes.
    const hardwareStatus before = gauge->currentStatus();
    gauge->statusChanged(InSetup);
    QCoreApplication::processEvents();

    {
        SensorSession* session = m_window.session;
        QVeltraNEV5USetup setup(m_window.widget);
        setup.setRunValues({store->hostMode, store->imagePathOverride(), store->languageOverride()});
        setup.setSensorSession(session);
        setup.listHardware();

        // While the dialog is open the units are held and asked for their voltages.
        QTimer voltages;
        voltages.setInterval(2000);
        // Every 2000 ms the units are asked for their voltages and the gauge is set to InSetup
        // again. The timer is a local, so it and its connection end with this block.
        QObject::connect(&voltages, &QTimer::timeout, m_window.widget, [session, gauge] {
            session->requestStatus(Voltages);
            gauge->statusChanged(InSetup);
        });
        voltages.start();
        // The parameters are requested once, 1 s after opening, with the dialog as context so the
        // request is dropped if the dialog is gone by then.
        QTimer::singleShot(1000, &setup, [session] { session->requestStatus(ReadParameters); });

        setup.exec();

        // Reads the store after exec(), so any language the dialog stored is applied before the
        // block ends.
        m_window.applyLanguage(store->language());
        voltages.stop();
    }

    SensorSession* session = m_window.session;
    // A detection status before the dialog shows NoHardware and restarts the session after 500 ms.
    // Any other status requests Reserving 100 ms later.
    if (isDetectionStatus(before)) {
        gauge->statusChanged(NoHardware);
        session->scheduleRestart(500);
    } else {
        QTimer::singleShot(100, session, [session] { session->requestStatus(Reserving); });
    }
}
