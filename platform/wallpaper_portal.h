#pragma once
// The desktop portal's wallpaper request (org.freedesktop.portal.Wallpaper).
// The portal's reply to SetWallpaperURI only says that the request was taken;
// the Response signal of the request object it names says whether the
// wallpaper was set. Only a Response with the code 0 counts as done.
#include <QDeadlineTimer>
#include <QString>

namespace platform {

// Asks the portal on the session bus to make the picture file the wallpaper
// and waits for the request's Response until the deadline, handling no input
// of the user meanwhile. False when there is no portal, it refuses, the user
// or the desktop cancels, or no Response comes in time.
bool setWallpaperThroughPortal(const QString& picturePath, QDeadlineTimer deadline);

} // namespace platform
