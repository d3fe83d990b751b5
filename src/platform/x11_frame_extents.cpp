// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/x11_frame_extents.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtMath>
#include <chrono>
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

// Whether the running window manager lists the atom among what it supports.
bool supported(Display* display, Atom atom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom supportedAtom = XInternAtom(display, "_NET_SUPPORTED", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), supportedAtom, 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &after, &data) != Success)
        return false;
    bool found = false;
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; data && format == 32 && i < count; ++i) found |= atoms[i] == atom;
    if (data) XFree(data);
    return found;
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
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) return std::nullopt;
    const Atom request = XInternAtom(display.get(), "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display.get(), "_NET_FRAME_EXTENTS", False);
    if (!supported(display.get(), request)) return std::nullopt;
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
