#pragma once

#include <QString>

#include <functional>

#include "core/hardwarestatus.h"
#include "ui/windowservices.h"

class SensorSession;
class QVeltraCircleWidget;
class ServiceWindows;
class QWidget;

// A click of the setup button. With the right mouse button held it reloads the
// style; with Shift, Ctrl and Alt it shows the service windows; otherwise it
// opens the setup dialog while the units are held: the gauge shows InSetup,
// the units are asked for their voltages every 2 s, and when the dialog
// closes the cycle resumes (Reserving) or, when detection had not found a
// sensor before, detection starts again.
class SetupSession
{
public:
    // What a session works on; everything belongs to the main window.
    struct Window
    {
        QWidget* widget = nullptr;                     // parent of the dialogs, context of the timers
        QVeltraCircleWidget* gauge = nullptr;
        ServiceWindows* service = nullptr;             // the log and manual step windows
        SensorSession* session = nullptr;              // the units, held while the dialog is open
        std::function<void(const QString&)> applyLanguage;
    };

    explicit SetupSession(Window window);

    // The click, with the buttons and keys held at that moment.
    void click(const WindowServices::ClickState& state);

    // True while the setup dialog is open: a second click does nothing then.
    bool inProgress() const { return m_inProgress; }

    // The service password (shared configuration, flash formatting); true
    // when it was given.
    static bool askServicePassword(QWidget* parent);

private:
    void runSetupDialog();

    Window m_window;
    bool m_inProgress = false;
};
