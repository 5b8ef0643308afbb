#include "ui/log/servicewindows.h"

#include <QTimer>
#include <QWidget>

#include "ui/log/qveltradialoglogger.h"

ServiceWindows::ServiceWindows(QWidget* windowParent) : m_parent(windowParent) {}

ServiceWindows::~ServiceWindows()
{
    // A window stores its place when it goes. One that was never built stores
    // the place it would have had, as it did when both were built at start-up.
    delete &manualStep();
    delete &logWindow();
}

QVeltraDialogLogger& ServiceWindows::logWindow()
{
    if (!m_logWindow)
        m_logWindow = new QVeltraDialogLogger(m_log, m_parent);
    return *m_logWindow;
}

QVeltraDialogManualStep& ServiceWindows::manualStep()
{
    if (!m_manualStep) {
        m_manualStep = new QVeltraDialogManualStep(m_parent);
        m_manualStep->setFormatFlashConfirmation(m_formatFlashConfirmation);
        connect(m_manualStep, &QVeltraDialogManualStep::gotoStatus, this, &ServiceWindows::gotoStatus);
        connect(m_manualStep, &QVeltraDialogManualStep::gotoUnitStatus, this, &ServiceWindows::gotoUnitStatus);
    }
    return *m_manualStep;
}

void ServiceWindows::buildSoon()
{
    if (m_buildScheduled)
        return;
    m_buildScheduled = true;
    QTimer::singleShot(0, this, [this] {
        logWindow();
        manualStep();
    });
}

void ServiceWindows::setFormatFlashConfirmation(QVeltraDialogManualStep::Confirmation confirmation)
{
    m_formatFlashConfirmation = std::move(confirmation);
    if (m_manualStep)
        m_manualStep->setFormatFlashConfirmation(m_formatFlashConfirmation);
}
