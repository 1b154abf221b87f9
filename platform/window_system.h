#pragma once
// What the program asks of the window system beyond showing its windows.
class QString;
class QWidget;

namespace platform {

// Keeps the window above all windows that are not themselves kept on top, or
// releases it; place and size unchanged, and a window that is shown stays
// shown. Returns whether the window system took the request.
bool setStaysOnTop(QWidget* window, bool onTop);

// The window's title as the window manager shows it. An empty caption shows
// no title at all, not the program's name in its place.
void setWindowCaption(QWidget* window, const QString& caption);

// A fixed dialog frame: a border, a title bar only where the window has a
// caption, and no buttons on it; the window manager may move the window but
// not resize, maximise, minimise or close it. The window's own size hints
// (minimum = maximum, QWidget::setFixedSize) keep its size.
void setFixedDialogFrame(QWidget* window, bool withTitleBar);

} // namespace platform
