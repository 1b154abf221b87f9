#pragma once
// Screen metrics in twips and the screen-wide mouse pointer.
// The pages read the screen as the forms runtime gives it: width and height in
// twips, and twips per pixel (1440 / logical dots per inch). Tests set it.
#include <QString>

namespace forms {

struct ScreenMetrics {
    float widthTwips = 12000;    // screen width in twips
    float heightTwips = 9000;    // screen height in twips
    float twipsPerPixel = 15;    // 1440 / logical DPI
};

namespace Screen {

// The screen as it is now: the test setting if one is made, else the primary screen.
ScreenMetrics metrics();
inline float width() { return metrics().widthTwips; }
inline float height() { return metrics().heightTwips; }
inline float twipsPerPixelX() { return metrics().twipsPerPixel; }
// w, by which pages choose artwork and document sizes: the screen width in
// twips / 15, single precision. It is the width in pixels at 15 twips per
// pixel, and not always whole (1024 pixels at 12 twips per pixel give 819.2).
inline float widthOver15() { return width() / 15.0f; }

// Tests: pretend the screen is this many pixels at this many twips per pixel.
void setForTest(int widthPixels, int heightPixels, float twipsPerPixel = 15);
void clearTestSetting();

// The screen-wide pointer: one setting, kept until set again.
enum class Pointer { Default = 0, Hourglass = 11 };
void setMousePointer(Pointer p);
Pointer mousePointer();

} // namespace Screen

// A single-precision number written as the forms runtime writes it: a whole
// value without a decimal point ("800"), any other with up to seven
// significant digits ("819.2").
QString formatSingle(float value);

// The size text of the screen: width / 15, "x", height / 15 ("800x600").
QString screenSizeText();

} // namespace forms
