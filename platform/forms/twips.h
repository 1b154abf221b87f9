#pragma once
// Twips to whole pixels at a given number of twips per pixel, to the nearest
// pixel: how a control's place and size in twips are shown on the screen.
#include <cmath>

namespace forms {

inline int toPixels(float twips, float tpp) { return int(std::lround(twips / tpp)); }

} // namespace forms
