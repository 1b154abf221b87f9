#pragma once
// The mouse stays with the control that got a press until the button comes
// up: the release goes to that control's widget even when the control was
// hidden in the meantime (a pressed-look picture shown in its place) or the
// pointer left it. Called by the mouse mapping of the windowless controls.
class QWidget;

namespace forms {

void captureMouseUntilRelease(QWidget* pressed);

} // namespace forms
