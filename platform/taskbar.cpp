#include "taskbar.h"

#include <QGuiApplication>
#include <QWidget>

#if VOSTEL_HAVE_XCB && QT_CONFIG(xcb)
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace vostel {

#if VOSTEL_HAVE_XCB && QT_CONFIG(xcb)

namespace {
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const auto length = static_cast<uint16_t>(std::strlen(name));
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    std::free(reply);
    return atom;
}
} // namespace

void keepOffTaskbar(QWidget& window) {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers too, without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t skip = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    if (skip == XCB_ATOM_NONE || state == XCB_ATOM_NONE)
        return;
    // Before the first map a client sets _NET_WM_STATE itself; Qt adds its own states
    // (modal) to what it finds there when it maps the window.
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(connection);
}

#else

void keepOffTaskbar(QWidget&) {}

#endif

} // namespace vostel
