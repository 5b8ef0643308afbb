#pragma once

#include <Qt>

// The service windows (log, manual step) sit above the always-on-top main
// window without taking a place in the task bar.
namespace ToolWindow {

// `current` without the stays-on-bottom hint, with the stays-on-top hint and the
// tool-window type.
Qt::WindowFlags flags(Qt::WindowFlags current);

} // namespace ToolWindow
