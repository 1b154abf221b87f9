#pragma once
// An X server of a test's or a benchmark's own: Xvfb chooses a free display
// number itself and tells it once it accepts connections, so there is no race
// with other servers starting at the same time.
//
// The server never resets (-noreset). By default an X server resets when its
// last client leaves, and the reset closes every connection it has accepted
// but not yet set up: a program that connects just as another client (a
// polling xdotool, a test's own probe) leaves is refused the display.
#include <QProcess>
#include <QString>

namespace support {

// Starts Xvfb in server with a screen such as "800x600x24" (its standard
// error dropped) and returns the display (":N") once it accepts connections;
// an empty string when it did not start or gave no display within timeoutMs.
QString startOwnXServer(QProcess& server, const QString& screen, int timeoutMs);

} // namespace support
