/*
 * Maps between characters, virtual keys and scan codes using constant tables and arithmetic on the
 * contiguous letter, digit, numpad and function-key ranges. keyScanForCharacter goes from a
 * character to the key and modifiers that type it, characterOfVirtualKey goes the other way for
 * unmodified keys, and scanCodeOfVirtualKey gives the key's hardware code. The punctuation table
 * serves the first two, and its keys turn up again at the end of the scan-code table. Nothing is
 * stored or changed at run time.
 */
#include "platform/virtual_keys.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// The punctuation keys: virtual key, character alone, character with Shift.
struct PunctuationKey {
    int virtualKey;
    char plain;
    char shifted;
};
// Both character lookups search this in order. Every character in it occurs only once, so a match
// on either plain or shifted is unambiguous.
constexpr std::array<PunctuationKey, 11> punctuation = {{
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
}};

// The characters of Shift with the digit keys 0 to 9.
constexpr char shiftedDigits[] = ")!@#$%^&*(";

// Scan codes of the letter keys A to Z and of the digit keys 0 to 9.
constexpr std::array<unsigned char, 26> letterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};
// Indexed by the digit's value, so Vk0 + d reads entry d.
constexpr std::array<unsigned char, 10> digitScanCodes = {
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
};

// Searched linearly, and the first match wins. Several virtual keys share one scan code here, such
// as VkNumpad0 and VkInsert, or VkShift and VkLShift.
constexpr std::pair<int, unsigned char> otherScanCodes[] = {
    {VkBack, 0x0E}, {VkTab, 0x0F}, {VkReturn, 0x1C}, {VkShift, 0x2A}, {VkControl, 0x1D},
    {VkMenu, 0x38}, {VkCapital, 0x3A}, {VkEscape, 0x01}, {VkSpace, 0x39},
    {VkPrior, 0x49}, {VkNext, 0x51}, {VkEnd, 0x4F}, {VkHome, 0x47},
    {VkLeft, 0x4B}, {VkUp, 0x48}, {VkRight, 0x4D}, {VkDown, 0x50},
    {VkInsert, 0x52}, {VkDelete, 0x53}, {VkLWin, 0x5B}, {VkRWin, 0x5C}, {VkApps, 0x5D},
    {VkNumpad0, 0x52}, {VkNumpad0 + 1, 0x4F}, {VkNumpad0 + 2, 0x50}, {VkNumpad0 + 3, 0x51},
    {VkNumpad0 + 4, 0x4B}, {VkNumpad0 + 5, 0x4C}, {VkNumpad0 + 6, 0x4D}, {VkNumpad0 + 7, 0x47},
    {VkNumpad0 + 8, 0x48}, {VkNumpad0 + 9, 0x49}, {VkMultiply, 0x37}, {VkAdd, 0x4E},
    {VkSubtract, 0x4A}, {VkDecimal, 0x53}, {VkDivide, 0x35},
    {VkF1 + 10, 0x57}, {VkF1 + 11, 0x58}, {VkNumLock, 0x45}, {VkScroll, 0x46},
    {VkLShift, 0x2A}, {VkRShift, 0x36}, {VkLControl, 0x1D}, {VkRControl, 0x1D},
    {VkLMenu, 0x38}, {VkRMenu, 0x38},
    {0xBA, 0x27}, {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34},
    {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28},
};

} // namespace

int keyScanForCharacter(unsigned char c)
{
    // The virtual keys of letters and digits equal the codes of the upper-case letters and digits
    // (VkA is 0x41, 'A'). So 'c' gives VkA + 2, and 'C' gives ShiftBit | (VkA + 2), which is
    // 0x143.
    if (c >= 'a' && c <= 'z')
        return VkA + (c - 'a');
    if (c >= 'A' && c <= 'Z')
        return ShiftBit | (VkA + (c - 'A'));
    if (c >= '0' && c <= '9')
        return Vk0 + (c - '0');
    // '!' sits at index 1 of shiftedDigits, so it gives ShiftBit | (Vk0 + 1), which is 0x131.
    for (int d = 0; d < 10; ++d)
        if (c == static_cast<unsigned char>(shiftedDigits[d]))
            return ShiftBit | (Vk0 + d);
    for (const PunctuationKey& k : punctuation) {
        if (c == static_cast<unsigned char>(k.plain))
            return k.virtualKey;
        if (c == static_cast<unsigned char>(k.shifted))
            return ShiftBit | k.virtualKey;
    }
    // Checked before the 1 to 26 range below, because otherwise '\b', '\t', '\r' and '\n' would
    // come out as Ctrl with H, I, M and J.
    switch (c) {
    case ' ': return VkSpace;
    case '\b': return VkBack;
    case '\t': return VkTab;
    case '\r': return VkReturn;
    case '\n': return CtrlBit | VkReturn;
    case 0x1B: return VkEscape;
    default: break;
    }
    // The other control characters 1 to 26 are Ctrl with a letter.
    if (c >= 1 && c <= 26)
        return CtrlBit | (VkA + (c - 1));
    // -1 for the rest, such as 0, 27 to 31 apart from 0x1B, 0x7F, and every code from 0x80 up.
    return -1;
}

unsigned characterOfVirtualKey(unsigned vk)
{
    // Letter and digit keys return themselves, since their numbers are the characters' codes.
    // Letters therefore come out in upper case.
    if ((vk >= VkA && vk < VkA + 26) || (vk >= Vk0 && vk < Vk0 + 10))
        return vk;
    // VkNumpad0 + 10 is VkMultiply, so this range stops just before the keypad operators, which
    // the switch below handles.
    if (vk >= VkNumpad0 && vk < VkNumpad0 + 10)
        return '0' + (vk - VkNumpad0);
    for (const PunctuationKey& k : punctuation)
        if (vk == static_cast<unsigned>(k.virtualKey))
            return static_cast<unsigned char>(k.plain);
    switch (vk) {
    case VkBack: case VkTab: case VkReturn: case VkEscape: case VkSpace:
        return vk;
    case VkMultiply: return '*';
    case VkAdd: return '+';
    case VkSubtract: return '-';
    case VkDecimal: return '.';
    case VkDivide: return '/';
    default: return 0;
    }
}

unsigned scanCodeOfVirtualKey(unsigned vk)
{
    if (vk >= VkA && vk < VkA + 26)
        return letterScanCodes[vk - VkA];
    if (vk >= Vk0 && vk < Vk0 + 10)
        return digitScanCodes[vk - Vk0];
    // Only F1 to F10 run contiguously from 0x3B, so F4 gives 0x3E. F11 and F12 are listed in
    // otherScanCodes, and F13 and above fall through to 0.
    if (vk >= VkF1 && vk < VkF1 + 10)
        return 0x3B + (vk - VkF1);
    for (const auto& [key, scan] : otherScanCodes)
        if (vk == static_cast<unsigned>(key))
            return scan;
    return 0;
}

} // namespace platform
