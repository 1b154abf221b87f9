#include "common/keyboard.h"

#include "platform/forms/do_events.h"
#include "platform/forms/errors.h"
#include "platform/key_sender.h"
#include "platform/rtf/windows1252.h"
#include "platform/virtual_keys.h"

using namespace platform;

namespace {

// The modifiers of a shift state, in the order they go down and come up.
struct Modifier {
    int bit;
    unsigned char virtualKey;
};
constexpr Modifier modifiers[] = {{ShiftBit, VkShift}, {CtrlBit, VkControl}, {AltBit, VkMenu}};

} // namespace

void clsKeyboard::PressKey(const QString& sKey, bool bHold, bool bRelease)
{
    if (sKey.isEmpty())
        throw forms::FormsError(forms::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    // The character's code in the code page; a character it lacks reads as "?".
    const unsigned char code = rtf::toWindows1252(sKey.at(0)).value_or('?');
    const int scan = keyScanForCharacter(code);
    // No key types the character: sending the "no key" answer as a key would
    // press Shift, Ctrl, Alt and a key that does not exist.
    if (scan == 0 || scan == -1)
        return;
    const auto vk = static_cast<unsigned char>(scan & 0xFF);
    const int shiftState = scan & 0xFF00;
    const unsigned char scanCode = static_cast<unsigned char>(scanCodeOfVirtualKey(vk));
    const unsigned extended = characterOfVirtualKey(vk) == 0 ? KeyEventExtendedKey : 0;

    KeySender& keys = keySender();
    if (!bRelease) {
        for (const Modifier& m : modifiers)
            if (shiftState & m.bit)
                keys.sendKey(m.virtualKey, 0, 0);
        keys.sendKey(vk, scanCode, extended);
    }
    if (!bHold) {
        keys.sendKey(vk, scanCode, extended | KeyEventKeyUp);
        for (const Modifier& m : modifiers)
            if (shiftState & m.bit)
                keys.sendKey(m.virtualKey, 0, KeyEventKeyUp);
    }
}

void clsKeyboard::PressString(const QString& sString, bool bDoEvents)
{
    QString rest = sString;
    while (!rest.isEmpty()) {
        PressKey(rest.left(1), false, false);
        forms::Sleep(20);
        if (bDoEvents)
            forms::DoEvents();
        rest.remove(0, 1);
    }
}

void clsKeyboard::PressKeyVK(int keyPress, bool bHold, bool bRelease, bool bCompatible)
{
    if (keyPress < 0 || keyPress > 255)
        throw forms::FormsError(6, QStringLiteral("Overflow"));
    const unsigned char vk = static_cast<unsigned char>(keyPress);
    const unsigned char scanCode = static_cast<unsigned char>(scanCodeOfVirtualKey(vk));
    const unsigned extended = (characterOfVirtualKey(vk) == 0 && !bCompatible) ? KeyEventExtendedKey : 0;

    KeySender& keys = keySender();
    if (!bRelease)
        keys.sendKey(vk, scanCode, extended);
    if (!bHold)
        keys.sendKey(vk, scanCode, extended | KeyEventKeyUp);
}

void clsKeyboard::GetLockStatus(bool& bCapsLock, bool& bNumLock, bool& bScrollLock)
{
    KeySender& keys = keySender();
    bCapsLock = keys.keyState(VkCapital) != 0;
    bNumLock = keys.keyState(VkNumLock) != 0;
    bScrollLock = keys.keyState(VkScroll) != 0;
}
