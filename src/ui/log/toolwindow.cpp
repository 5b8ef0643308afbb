#include "ui/log/toolwindow.h"

#include <QWidget>

namespace ToolWindow {

Qt::WindowFlags flags(Qt::WindowFlags current)
{
    // The type is replaced, not or-ed in: type values share bits, and or-ing the
    // tool type into some of them yields a third type.
    const Qt::WindowFlags hints = current & ~Qt::WindowType_Mask & ~Qt::WindowStaysOnBottomHint;
    return hints | Qt::WindowStaysOnTopHint | Qt::Tool;
}

bool restoreFlags(QWidget* window)
{
    const Qt::WindowFlags wanted = flags(window->windowFlags());
    if (window->windowFlags() == wanted)
        return false;
    // New flags re-create the native window hidden: show it again.
    window->setWindowFlags(wanted);
    window->show();
    return true;
}

} // namespace ToolWindow
