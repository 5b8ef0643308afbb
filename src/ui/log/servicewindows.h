#pragma once

#include <QObject>
#include <QString>

#include "core/hardwarestatus.h"
#include "core/modulelog.h"
#include "ui/log/qveltradialogmanualstep.h"

class QVeltraDialogLogger;
class QWidget;

// The module's log and the two service windows over it, the log window and the
// manual step dialog. Neither window is on the screen when the module starts,
// so neither is built with the main window: each is built the first time
// something asks for it, or by buildSoon() once the main window is up. The log
// takes every line from the start; the manual step dialog's requests reach
// whoever listens to this object's signals, whenever it is built.
class ServiceWindows : public QObject
{
    Q_OBJECT
public:
    // `windowParent` is the windows' parent, the main window, which deletes
    // this object before it goes itself.
    explicit ServiceWindows(QWidget* windowParent);
    ~ServiceWindows() override;

    ModuleLog& moduleLog() { return m_log; }

    // Built on first use.
    QVeltraDialogLogger& logWindow();
    QVeltraDialogManualStep& manualStep();
    bool isLogWindowBuilt() const { return m_logWindow != nullptr; }
    bool isManualStepBuilt() const { return m_manualStep != nullptr; }

    // Builds what is not built yet once the event loop turns, after what is
    // waiting for it (the first frame of the window that is being shown).
    void buildSoon();

    // Handed to the manual step dialog, now or when it is built.
    void setFormatFlashConfirmation(QVeltraDialogManualStep::Confirmation confirmation);

signals:
    // The manual step dialog's requests.
    void gotoStatus(hardwareStatus status);
    void gotoUnitStatus(const QString& serialNumber, hardwareStatus status);

private:
    QWidget* m_parent;
    // Declared before the windows: the log window follows it and goes first.
    ModuleLog m_log;
    QVeltraDialogLogger* m_logWindow = nullptr;
    QVeltraDialogManualStep* m_manualStep = nullptr;
    QVeltraDialogManualStep::Confirmation m_formatFlashConfirmation;
    bool m_buildScheduled = false;
};
