#pragma once
// Click on the boxes that take typing (text box, rich-text box): a press and
// release of the left mouse button inside the box raises the control's Click
// after the box has handled the mouse itself (caret, selection), as the forms
// runtime raises it. The box keeps every mouse event it would get anyway.
class QWidget;

namespace forms {

class Control;

// Raises c.Click for clicks on the widget (and on its viewport where the
// widget scrolls its contents).
void mapBoxClicks(Control& c, QWidget* box);

} // namespace forms
