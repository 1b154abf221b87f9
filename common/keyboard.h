#pragma once
// Sends keystrokes to the system as if the user typed them, and reads the
// lock keys. No page uses it; it holds no state.
#include <QString>

class clsKeyboard {
public:
    // Sends the key of the first character of sKey, with Shift, Ctrl and Alt
    // as that character needs them. bHold: press only (the key and its
    // modifiers stay down); bRelease: release only. sKey empty: throws
    // forms::FormsError (invalid procedure call).
    void PressKey(const QString& sKey, bool bHold, bool bRelease);
    // Presses and releases every character of sString in turn, 20 ms apart;
    // bDoEvents: the interface handles its pending events after each one.
    void PressString(const QString& sString, bool bDoEvents);
    // Sends the virtual key keyPress (0 to 255; otherwise throws
    // forms::FormsError, overflow) without modifiers. bCompatible: never as
    // an extended key.
    void PressKeyVK(int keyPress, bool bHold, bool bRelease, bool bCompatible);
    // Whether Caps Lock, Num Lock and Scroll Lock are on or held down.
    void GetLockStatus(bool& bCapsLock, bool& bNumLock, bool& bScrollLock);
};
