#include "log/toolwindow.h"

namespace ToolWindow {

Qt::WindowFlags flags(Qt::WindowFlags current)
{
    // The type is replaced, not or-ed in: type values share bits, and or-ing the
    // tool type into some of them yields a third type.
    const Qt::WindowFlags hints = current & ~Qt::WindowType_Mask & ~Qt::WindowStaysOnBottomHint;
    return hints | Qt::WindowStaysOnTopHint | Qt::Tool;
}

} // namespace ToolWindow
