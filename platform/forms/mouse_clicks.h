#pragma once
// The mouse events of a control without a window of its own (a label, an
// image, a frame): presses and releases of its widget become the control's
// MouseDown, MouseUp, Click and DblClick, in the order the pages rely on.
#include <memory>

class QWidget;

namespace forms {

class Control;

// Watches the control's widget for as long as the widget lives.
void mapMouseClicks(QWidget* w, std::shared_ptr<Control*> target);

} // namespace forms
