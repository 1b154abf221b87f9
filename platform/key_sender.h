#pragma once
// Keystrokes sent to the system as if the user typed them, and the state of
// the keys. Keys are named by their virtual-key number (platform/virtual_keys.h).
// The program reaches the keyboard only through this interface; tests put a
// recording stand-in in its place.

namespace platform {

// Flags of one key event.
inline constexpr unsigned KeyEventExtendedKey = 1;   // the key is one of the extended keys
inline constexpr unsigned KeyEventKeyUp = 2;         // a release; without it the event is a press

class KeySender {
public:
    virtual ~KeySender() = default;
    // False when this system takes no keystrokes from a program (no X11
    // display): the key events are then dropped and every key reads as up.
    virtual bool available() const = 0;
    // One key event: a press or a release (flags) of the virtual key, with the
    // keyboard's scan code of that key.
    virtual void sendKey(unsigned char virtualKey, unsigned char scanCode, unsigned flags) = 0;
    // Nonzero when the key is held down (bit 15) or, for a lock key, its lock
    // is on (bit 0).
    virtual int keyState(int virtualKey) = 0;
};

// The key sender in use: the X11 one where the program runs on an X11 display
// that takes test keystrokes, otherwise one that does nothing, unless a test
// set another.
KeySender& keySender();
void setKeySenderForTest(KeySender* s);   // nullptr: the system's sender again

} // namespace platform
