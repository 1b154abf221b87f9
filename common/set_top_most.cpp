/*
 * Sets or clears a window's stay-on-top state; clearing always returns 0.
 */
#include "common/set_top_most.h"

#include "platform/window_system.h"

int SetTopMost(QWidget* window, bool onTop)
{
    if (onTop)
        return platform::setStaysOnTop(window, true) ? 1 : 0;
    platform::setStaysOnTop(window, false);
    return 0;
}
