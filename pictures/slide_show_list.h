#pragma once
// The slide show's picture list, part of the slide-show page's design: 515
// paths relative to the program folder's PICS folder, in the order the show
// runs through them. Each is a three-digit number (001 to 515, each once),
// letters, a backslash and letters followed by "1.JPG". Entry 0 is the
// picture the page opens with, entries 0 to 513 are the show's 514 pictures,
// and entry 514 is a placeholder that is never shown. Entry 301 is the only
// one written in lower case; the files are found without regard to case.
#include <array>

namespace pictures {

inline constexpr int slideShowEntryCount = 515;
inline constexpr int slideShowPictureCount = 514;

extern const std::array<const char*, slideShowEntryCount> slideShowFiles;

} // namespace pictures
