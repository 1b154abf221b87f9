#pragma once
// What the program asks of the window system beyond showing its windows.
class QWidget;

namespace platform {

// Keeps the window above all windows that are not themselves kept on top, or
// releases it; place and size unchanged, and a window that is shown stays
// shown. Returns whether the window system took the request.
bool setStaysOnTop(QWidget* window, bool onTop);

} // namespace platform
