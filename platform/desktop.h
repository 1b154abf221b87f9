#pragma once
// What the program asks of the desktop: open a web address in the user's
// browser, make a bitmap the desktop wallpaper, start another program. The
// pages reach the desktop only through this interface; tests put a recording
// stand-in in its place.
#include <QString>
#include <QStringList>

namespace platform {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Hands the address to the user's browser; false when nothing took it.
    virtual bool openUrl(const QString& address) = 0;
    // Points the desktop wallpaper at the bitmap file: through the desktop
    // portal where one answers that it was done, else the desktop's own
    // setting (GNOME, Xfce). False when no desktop setting could be made.
    // Holds the caller for about a second at most.
    virtual bool setWallpaper(const QString& bitmapPath) = 0;
    // Starts a program with an argument list (never through a shell) and
    // returns without waiting; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

// The desktop in use: the real one unless a test set another.
Desktop& desktop();
void setDesktopForTest(Desktop* d);   // nullptr: the real desktop again

} // namespace platform
