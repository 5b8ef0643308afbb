#pragma once

#include <Qt>

class QWidget;

// The service windows (log, manual step) sit above the always-on-top main
// window without taking a place in the task bar.
namespace ToolWindow {

// `current` without the stays-on-bottom hint, with the stays-on-top hint and the
// tool-window type.
Qt::WindowFlags flags(Qt::WindowFlags current);

// For a show event: when something changed the window's flags since, sets the
// tool-window flags again and shows the re-created window. True when it did
// so; the show event under way is then for a window that is gone.
bool restoreFlags(QWidget* window);

} // namespace ToolWindow
