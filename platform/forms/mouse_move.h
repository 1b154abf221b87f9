#pragma once
// The mouse-move event of a control: the pointer moving over the control's
// area, with or without a mouse button held. The forms layer's own controls
// raise only presses, releases and clicks; a page that follows the pointer
// hooks this event to the control at each load (in its wire step).
#include "platform/forms/control.h"

#include <functional>

namespace forms {

// Runs handler at each move of the pointer over the control, with the button
// held (if any), the shift state and the position in twips from the control's
// top left. A control without a window of its own (a timer) never moves.
void setMouseMove(Control& control, std::function<void(const MouseArgs&)> handler);

} // namespace forms
