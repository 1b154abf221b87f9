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
// Once a sender was opened, a broken connection to the display (any of the
// process's, through Xlib) ends the readers before the program ends (see
// platform::endAllReaders).
std::unique_ptr<KeySender> openX11KeySender(const QByteArray& displayName = {});

} // namespace platform
