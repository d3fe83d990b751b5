// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/x11_frame_extents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

// After Qt's headers: Xlib's macros (None, Status, Bool) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace platform {
namespace {

// A window manager answers within a round trip or two; one that is busy or never answers is
// given this long before the window is shown anyway (and placed again once it is framed).
constexpr std::chrono::milliseconds kLongestWait{250};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// An xcb reply, which its asker frees.
struct ReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, ReplyFree>;

// Whether the running window manager offers to tell a window's frame before it is mapped, asked
// on Qt's own connection in two round trips: a connection of the program's own costs as many
// more and the server's setting it up and down, some milliseconds at each start, where most
// often there is no window manager or one that does not offer it.
bool managerTellsFrames(QWindow& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    auto internAtom = [connection](const char* name) {
        // Only if it exists: where it does not, no window manager has offered it.
        return xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name);
    };
    const xcb_intern_atom_cookie_t supportedCookie = internAtom("_NET_SUPPORTED");
    const xcb_intern_atom_cookie_t requestCookie = internAtom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_query_tree_cookie_t treeCookie =
        xcb_query_tree(connection, xcb_window_t(window.winId()));
    auto atomOf = [connection](xcb_intern_atom_cookie_t cookie) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_atom_t supportedAtom = atomOf(supportedCookie);
    const xcb_atom_t request = atomOf(requestCookie);
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, treeCookie, nullptr));
    if (!tree || supportedAtom == XCB_ATOM_NONE || request == XCB_ATOM_NONE) return false;
    const ReplyPtr<xcb_get_property_reply_t> supported(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, tree->root, supportedAtom, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!supported || supported->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

// _NET_FRAME_EXTENTS (left, right, top, bottom, in device pixels), once it is set.
std::optional<QMargins> frameExtents(Display* display, Window window, Atom extents) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success)
        return std::nullopt;
    std::optional<QMargins> frame;
    if (data && format == 32 && count == 4) {
        const long* side = reinterpret_cast<const long*>(data);
        frame = QMargins(int(side[0]), int(side[2]), int(side[1]), int(side[3]));
    }
    if (data) XFree(data);
    return frame;
}

void requestFrameExtents(Display* display, Window window, Atom request) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// Waits for a change of the window's properties, up to the deadline; false once it has passed.
bool awaitPropertyChange(Display* display, std::chrono::steady_clock::time_point deadline) {
    while (true) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == PropertyNotify) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, int(left.count())) <= 0) return false;
    }
}

// Device pixels to the window's pixels, rounded up: the frame never takes less than it has.
QMargins inWindowPixels(QMargins frame, qreal ratio) {
    auto side = [ratio](int pixels) { return qCeil(pixels / ratio - 1e-9); };
    return {side(frame.left()), side(frame.top()), side(frame.right()), side(frame.bottom())};
}

}  // namespace

std::optional<QMargins> X11FrameExtents::frameBeforeShowing(QWindow& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    if (!managerTellsFrames(window)) return std::nullopt;
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) return std::nullopt;
    const Atom request = XInternAtom(display.get(), "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display.get(), "_NET_FRAME_EXTENTS", False);
    const auto native = static_cast<Window>(window.winId());
    XSelectInput(display.get(), native, PropertyChangeMask);
    requestFrameExtents(display.get(), native, request);
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    std::optional<QMargins> frame = frameExtents(display.get(), native, extents);
    while (!frame && awaitPropertyChange(display.get(), deadline))
        frame = frameExtents(display.get(), native, extents);
    if (!frame) return std::nullopt;
    return inWindowPixels(*frame, window.devicePixelRatio());
}

}  // namespace platform
