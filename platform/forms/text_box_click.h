#pragma once
// A click on a text box (the left button pressed and released over it) raises
// the box's Click, after the box has taken the press as usual (caret, focus).
#include <memory>

class QWidget;

namespace forms {

class Control;

// Watches the widget that takes the box's mouse (a multi-line box's viewport).
void mapTextBoxClicks(QWidget* mouseWidget, std::shared_ptr<Control*> box);

} // namespace forms
