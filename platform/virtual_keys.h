#pragma once
// The keyboard as the program names its keys: virtual-key numbers (0 to 255)
// of a US keyboard, the characters of the Windows-1252 code page they type,
// and their scan codes.

namespace platform {

inline constexpr int VkBack = 0x08, VkTab = 0x09, VkReturn = 0x0D, VkShift = 0x10;
inline constexpr int VkControl = 0x11, VkMenu = 0x12, VkPause = 0x13, VkCapital = 0x14;
inline constexpr int VkEscape = 0x1B, VkSpace = 0x20, VkPrior = 0x21, VkNext = 0x22;
inline constexpr int VkEnd = 0x23, VkHome = 0x24, VkLeft = 0x25, VkUp = 0x26;
inline constexpr int VkRight = 0x27, VkDown = 0x28, VkSnapshot = 0x2C, VkInsert = 0x2D;
inline constexpr int VkDelete = 0x2E, Vk0 = 0x30, VkA = 0x41, VkLWin = 0x5B;
inline constexpr int VkRWin = 0x5C, VkApps = 0x5D, VkNumpad0 = 0x60, VkMultiply = 0x6A;
inline constexpr int VkAdd = 0x6B, VkSeparator = 0x6C, VkSubtract = 0x6D, VkDecimal = 0x6E;
inline constexpr int VkDivide = 0x6F, VkF1 = 0x70, VkF24 = 0x87, VkNumLock = 0x90;
inline constexpr int VkScroll = 0x91, VkLShift = 0xA0, VkRShift = 0xA1, VkLControl = 0xA2;
inline constexpr int VkRControl = 0xA3, VkLMenu = 0xA4, VkRMenu = 0xA5;

// Shift state in the high byte of keyScanForCharacter's result.
inline constexpr int ShiftBit = 0x100, CtrlBit = 0x200, AltBit = 0x400;

// The key that types the character (a Windows-1252 code): the virtual key in
// the low byte, the keys to hold with it in the high byte (ShiftBit, CtrlBit, AltBit).
// -1 (both bytes 0xFF) when no key types it.
int keyScanForCharacter(unsigned char ansiCode);

// The character the key types without modifiers (letters in upper case);
// 0 for a key that types none.
unsigned characterOfVirtualKey(unsigned virtualKey);

// The scan code of the key on a US keyboard; 0 when it has none.
unsigned scanCodeOfVirtualKey(unsigned virtualKey);

} // namespace platform
