#pragma once
// Keeps a window above all windows that are not themselves kept on top, or
// releases it, without moving or resizing it. Every caller passes the
// common-names page's window and true; reading that window loads the page.
class QWidget;

// onTop true: the window system's answer (nonzero when it took the request);
// otherwise always 0.
int SetTopMost(QWidget* window, bool onTop);
