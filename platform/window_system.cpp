#include "platform/window_system.h"

#include <QWidget>

namespace platform {

bool setStaysOnTop(QWidget* window, bool onTop)
{
    if (!window)
        return false;
    const bool wasVisible = window->isVisible();
    const QRect place = window->geometry();
    // Changing a window's flags hides it on X11; show it again where it was.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(place);
    if (wasVisible)
        window->show();
    return true;
}

} // namespace platform
