#include "ui/setupsession.h"

#include "acquisition/hardwarelibrary.h"
#include "config/qveltranev5uparameters.h"
#include "core/installlayout.h"
#include "core/qveltrahelper.h"
#include "ui/applicationstyle.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltranev5usetup.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"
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

    if (buttons & Qt::RightButton) {
        ApplicationStyle::reload(InstallLayout::dataDirectory());
        return;
    }

    const Qt::KeyboardModifiers service = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((keys & service) == service) {
        m_window.log->setGeometry(0, 0, 640, 480);
        m_window.log->show();
        m_window.manualStep->placeBeside(m_window.log);
        m_window.manualStep->show();
        return;
    }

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
    const hardwareStatus before = gauge->currentStatus();
    gauge->statusChanged(InSetup);
    QCoreApplication::processEvents();

    {
        QVeltraNEV5USetup setup(m_window.widget);
        setup.setRunValues({store->hostMode, store->imagePathOverride(), store->languageOverride()});
        setup.setStatusRequester(m_window.request);
        if (const auto units = m_window.hardware->listUnits())
            setup.setHardwareUnits(*units);
        setup.listHardware();

        // While the dialog is open the units are held and asked for their voltages.
        QTimer voltages;
        voltages.setInterval(2000);
        QObject::connect(&voltages, &QTimer::timeout, m_window.widget, [this, gauge] {
            m_window.request(Voltages);
            gauge->statusChanged(InSetup);
        });
        voltages.start();
        const auto request = m_window.request;
        QTimer::singleShot(1000, &setup, [request] { request(ReadParameters); });

        setup.exec();

        m_window.applyLanguage(store->language());
        voltages.stop();
    }

    const auto request = m_window.request;
    if (isDetectionStatus(before)) {
        gauge->statusChanged(NoHardware);
        QTimer::singleShot(500, m_window.widget, m_window.restart);
    } else {
        QTimer::singleShot(100, m_window.widget, [request] { request(Reserving); });
    }
}
