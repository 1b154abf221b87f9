#pragma once
// The release that ends a press belongs to the control that took the press.
// The window system hands the release to whatever widget lies under the
// pointer once the pressed widget is hidden, so a control that hides itself
// (or is hidden) while the button is held asks for the release explicitly:
//
//     raised.MouseDown = [&](const MouseArgs&) {
//         CaptureMouseUntilRelease(raised);
//         raised.setVisible(false); ...
//     };
//
// The next mouse-button release in the program, wherever the pointer is then,
// goes to that control's MouseUp alone (no other control sees it, no Click
// follows), even when the control is hidden by then. If the control's page is
// unloaded before the release, the release is dropped.
namespace forms {

class Control;

void CaptureMouseUntilRelease(Control& control);

} // namespace forms
