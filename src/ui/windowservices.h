#pragma once

#include <QPair>
#include <QString>
#include <Qt>

#include <functional>

#include "acquisition/startupchecks.h"

class QWidget;

// What the main window asks of the world outside it: the time, the disk, the
// user's eyes and hands. A default-constructed set is the real one; tests
// replace single members before they hand it to the window.
struct WindowServices
{
    // Milliseconds of a monotonic clock (the restart throttle).
    std::function<qint64()> clock;

    // Free bytes for the user in a folder, -1 when the file system cannot tell.
    StartupChecks::FreeSpaceProbe freeSpace;

    // A modal message box with one OK button: critical for disk problems (no
    // parent), warning for refused drops (the window as parent).
    enum class MessageKind { Critical, Warning };
    std::function<void(MessageKind kind, QWidget* parent, const QString& title, const QString& text)> message;

    // The mouse buttons and keys held at a click of the setup button.
    typedef QPair<Qt::MouseButtons, Qt::KeyboardModifiers> ClickState;
    std::function<ClickState()> clickState;

    WindowServices();
};
