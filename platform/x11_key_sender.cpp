/*
 * Sends synthetic key presses and releases to an X server through the XTest extension, and reads
 * key state and lock-indicator state. A virtual key is turned into an X key symbol, then into a
 * key code through the server's current keyboard mapping; a key with no symbol or no code is
 * ignored. openX11KeySender opens the display, makes sure the I/O error handler is installed, and
 * checks for XTest. It then hands the display to an X11KeySender, which closes it when destroyed.
 */
#include "platform/x11_key_sender.h"

#include "platform/reader_pool.h"
#include "platform/virtual_keys.h"

#include <QtGlobal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

// Last: the X11 headers define short macro names (None, Bool, Status).
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform {
namespace {

// The X key symbol of a virtual key; NoSymbol when the key has none here.
KeySym keysymOfVirtualKey(unsigned vk)
{
    // Keys that type a printable character: its symbol (lower-case letters).
    if (!(vk >= VkNumpad0 && vk <= VkDivide)) {
        // Keypad keys skip this step. characterOfVirtualKey gives them '0' to '9' and operators,
        // which would map to the main keyboard's symbols instead of the keypad's.
        const unsigned c = characterOfVirtualKey(vk);
        // Key symbols for printable ASCII equal the character codes, so VkSpace gives 0x20 and VkA
        // gives 'a'. Control characters, such as VkBack's 0x08, fall through to the switch.
        if (c >= 0x20 && c < 0x7F)
            return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    }
    if (vk >= VkNumpad0 && vk < VkNumpad0 + 10)
        return XK_KP_0 + (vk - VkNumpad0);
    if (vk >= VkF1 && vk <= VkF24)
        return XK_F1 + (vk - VkF1);
    switch (vk) {
    case VkBack: return XK_BackSpace;
    case VkTab: return XK_Tab;
    case VkReturn: return XK_Return;
    case VkShift: case VkLShift: return XK_Shift_L;
    case VkRShift: return XK_Shift_R;
    case VkControl: case VkLControl: return XK_Control_L;
    case VkRControl: return XK_Control_R;
    case VkMenu: case VkLMenu: return XK_Alt_L;
    case VkRMenu: return XK_Alt_R;
    case VkPause: return XK_Pause;
    case VkCapital: return XK_Caps_Lock;
    case VkEscape: return XK_Escape;
    case VkPrior: return XK_Prior;
    case VkNext: return XK_Next;
    case VkEnd: return XK_End;
    case VkHome: return XK_Home;
    case VkLeft: return XK_Left;
    case VkUp: return XK_Up;
    case VkRight: return XK_Right;
    case VkDown: return XK_Down;
    case VkSnapshot: return XK_Print;
    case VkInsert: return XK_Insert;
    case VkDelete: return XK_Delete;
    case VkLWin: return XK_Super_L;
    case VkRWin: return XK_Super_R;
    case VkApps: return XK_Menu;
    case VkMultiply: return XK_KP_Multiply;
    case VkAdd: return XK_KP_Add;
    case VkSeparator: return XK_KP_Separator;
    case VkSubtract: return XK_KP_Subtract;
    case VkDecimal: return XK_KP_Decimal;
    case VkDivide: return XK_KP_Divide;
    case VkNumLock: return XK_Num_Lock;
    case VkScroll: return XK_Scroll_Lock;
    default: return NoSymbol;
    }
}

// The keyboard indicator that shows a lock key's state.
const char* indicatorOfVirtualKey(int vk)
{
    switch (vk) {
    case VkCapital: return "Caps Lock";
    case VkNumLock: return "Num Lock";
    case VkScroll: return "Scroll Lock";
    default: return nullptr;
    }
}

class X11KeySender : public KeySender {
public:
    explicit X11KeySender(Display* display) : display_(display) {}
    // The sender owns the display connection passed in.
    ~X11KeySender() override { XCloseDisplay(display_); }

    bool available() const override { return true; }

    void sendKey(unsigned char virtualKey, unsigned char, unsigned flags) override
    {
        // keycodeOf gives 0 when the key has no symbol or the current keyboard mapping has no key
        // for it, and nothing is sent then.
        const KeyCode code = keycodeOf(virtualKey);
        if (code == 0)
            return;
        // Without KeyEventKeyUp in flags, the key is pressed. The flush sends the event now rather
        // than with the next Xlib request.
        XTestFakeKeyEvent(display_, code, (flags & KeyEventKeyUp) ? False : True, CurrentTime);
        XFlush(display_);
    }

    int keyState(int virtualKey) override
    {
        int state = 0;
        if (const KeyCode code = keycodeOf(virtualKey)) {
            // The server's keymap is 256 bits, one per key code; for example, code 38 is bit 6 of
            // byte 4.
            char keys[32] = {};
            XQueryKeymap(display_, keys);
            // 0x8000 marks the key as down.
            if (keys[code / 8] & (1 << (code % 8)))
                state |= 0x8000;
        }
        if (const char* indicator = indicatorOfVirtualKey(virtualKey)) {
            const Atom name = XInternAtom(display_, indicator, False);
            Bool on = False;
            // Bit 0 reports a lock indicator that is lit, so holding Caps Lock while its indicator
            // is lit gives 0x8001.
            if (XkbGetNamedIndicator(display_, name, nullptr, &on, nullptr, nullptr) && on)
                state |= 1;
        }
        return state;
    }

private:
    KeyCode keycodeOf(int virtualKey) const
    {
        // Only 0 to 255 are virtual keys; anything else has no key code.
        if (virtualKey < 0 || virtualKey > 255)
            return 0;
        const KeySym sym = keysymOfVirtualKey(static_cast<unsigned>(virtualKey));
        return sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
    }

    Display* display_;
};

} // namespace

namespace {

XIOErrorHandler handlerBefore = nullptr;

int onConnectionLost(Display* display)
{
    // Runs when Xlib loses the connection. Readers are ended first, before standard error is
    // redirected and before the earlier handler runs.
    endAllReaders();
    // What Xlib says on its way out (its default handler prints the error)
    // goes nowhere, as every message of the libraries does; the end is the
    // same. The process ends when the handlers return.
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // O_CLOEXEC keeps this descriptor out of child processes. dup2 makes standard error a separate
    // descriptor for the same file, so the original is closed.
    if (nowhere >= 0) {
        ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    // Chains to the handler that was in place before, keeping its behaviour; returns 0 when there
    // was none.
    return handlerBefore ? handlerBefore(display) : 0;
}

} // namespace

void handleBrokenXConnections()
{
    static std::once_flag installed;
    // Installing twice would store onConnectionLost as its own predecessor, so it would call
    // itself without end.
    std::call_once(installed, [] { handlerBefore = XSetIOErrorHandler(onConnectionLost); });
}

std::unique_ptr<KeySender> openX11KeySender(const QByteArray& displayName)
{
    // An empty name lets Xlib take the display from the DISPLAY environment variable.
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return nullptr;
    handleBrokenXConnections();
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Without XTest nothing can be sent. The display is closed here because no sender takes
    // ownership of it.
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11KeySender>(display);
}

} // namespace platform
