#pragma once
// Keystrokes on an X11 display, sent through the X Test extension.
#include "platform/key_sender.h"

#include <QByteArray>
#include <memory>

namespace platform {

// A sender on its own connection to the display (empty name: the one in
// DISPLAY); nullptr when the display cannot be opened or lacks the X Test
// extension. The scan code and the extended flag do not change which key is
// sent: the virtual key alone picks it, through the key map of the display.
std::unique_ptr<KeySender> openX11KeySender(const QByteArray& displayName = {});

// Xlib's handler of a broken connection to the display is one for the whole
// process: the toolkit's connection and the key senders' alike. Installed
// once (the program's start asks, and so does every sender opened), it ends
// the readers (see endAllReaders) and hands on, quietly, to the handler that
// was there before, the toolkit's, after which Xlib ends the program with
// status 1.
void handleBrokenXConnections();

} // namespace platform
