#include "platform/window_system.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

// The X connection when the program runs on X; none on other platforms
// (the headless one of the tests included).
xcb_connection_t* xConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The window's own X window, made now if it does not exist yet.
xcb_window_t xWindow(QWidget* window) { return xcb_window_t(window->winId()); }

// Motif window manager hints, as window managers read them.
constexpr uint32_t mwmHintsFunctions = 1, mwmHintsDecorations = 2;
constexpr uint32_t mwmFuncMove = 4;
constexpr uint32_t mwmDecorBorder = 2, mwmDecorTitle = 8;

} // namespace

bool setStaysOnTop(QWidget* window, bool onTop)
{
    if (!window)
        return false;
    const bool wasVisible = window->isVisible();
    const QRect place = window->geometry();
    // Changing a window's flags hides it on X11; show it again where it was.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(place);
    if (wasVisible)
        window->show();
    return true;
}

void setWindowCaption(QWidget* window, const QString& caption)
{
    if (!window)
        return;
    window->setWindowTitle(caption);
    if (!caption.isEmpty())
        return;
    // Qt names a window without a title after the program; say no name at all.
    xcb_connection_t* c = xConnection();
    if (!c)
        return;
    const xcb_window_t w = xWindow(window);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8, 0, "");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(c);
}

void setFixedDialogFrame(QWidget* window, bool withTitleBar)
{
    if (!window)
        return;
    xcb_connection_t* c = xConnection();
    if (!c)
        return;
    const uint32_t hints[5] = {
        mwmHintsFunctions | mwmHintsDecorations,
        mwmFuncMove,
        mwmDecorBorder | (withTitleBar ? mwmDecorTitle : 0),
        0, 0,
    };
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xWindow(window), motif, motif, 32, 5, hints);
    xcb_flush(c);
}

} // namespace platform
