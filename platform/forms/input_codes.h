#pragma once
// The codes the handlers get for Qt's keyboard and mouse input: the shift
// state, the mouse button, and the virtual key code of a key.
#include <Qt>

namespace forms {

// Shift, Ctrl and Alt as ShiftKey | CtrlKey | AltKey.
int shiftState(Qt::KeyboardModifiers m);
// LeftButton, RightButton or MiddleButton.
int mouseButton(Qt::MouseButton b);
// Qt's key to the virtual key code the handlers compare with; 0 for a key
// the pages never look at.
int virtualKey(int key);

} // namespace forms
