#pragma once
// SetDesktopWallpaper: the picture a control holds, at its own pixel size, is
// written as the bitmap wallpaper.bmp in the program folder, replacing the
// one before, and the desktop wallpaper is pointed at that file. Nothing is
// shown either way and the page's view stays open.
#include <QString>

namespace forms { class Image; }

void SetDesktopWallpaper(forms::Image& picture);

// Where the wallpaper bitmap is written: the program folder, or, where that
// cannot be written (a read-only disc), the user's data folder.
QString WallpaperPath();
