/*
 * Translates Qt's modifier flags, mouse buttons and key codes into the numbers the page handlers
 * compare with. Each function is a plain mapping that keeps no state.
 */
#include "platform/forms/input_codes.h"

#include "platform/forms/control.h"

namespace forms {

int shiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    // The flags add up: Shift with Ctrl gives ShiftKey | CtrlKey.
    if (m & Qt::ShiftModifier) s |= ShiftKey;
    if (m & Qt::ControlModifier) s |= CtrlKey;
    if (m & Qt::AltModifier) s |= AltKey;
    return s;
}

int mouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    // Any other button, none included, counts as the left one.
    default: return LeftButton;
    }
}

// Qt's key to the virtual key code the handlers compare with.
int virtualKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;        // same codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    // Function keys start at 112: F1 is 112, F5 is 112 + 4 = 116, and F24 is 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    // Shift+Tab arrives as Backtab and gives the same Tab code.
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Clear: return vbKeyClear;
    // Return and the keypad's Enter give the same code.
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return vbKeyDelete;
    default: return 0;
    }
}

} // namespace forms
