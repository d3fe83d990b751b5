// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Qt 6.4 draws a window's decorations on Wayland only through its EGL client buffer integration,
// which maps the GPU driver (some 55 MiB) into a window that is painted in shared memory. Where
// the compositor decorates windows itself, Qt's own decorations are never drawn: there they, and
// the driver with them, are left out. Linux only.
#pragma once

namespace platform {

// True when the Wayland compositor that WAYLAND_DISPLAY names (as Qt finds it) offers to
// decorate windows itself (the xdg-decoration protocol).
bool compositorDecoratesWindows();

// Call before QApplication. When Qt is to open a Wayland window and the compositor decorates
// windows itself, turns Qt's own decorations off (QT_WAYLAND_DISABLE_WINDOWDECORATION), unless
// the user has set that already. True when the window's frame is then the compositor's.
bool leaveDecorationsToCompositor();

// The room a window leaves for a frame that a compositor draws around it: a Wayland client is
// never told that frame, nor where its window goes. A little more than the frames tried need:
// KWin's Breeze title bar is 37 pixels (no borders) and KWin centres the frame; sway centres a
// floating window's client area and puts its title bar (25) above and its borders (2) around
// it, so down the client needs twice the title bar's room.
struct FrameRoom {
    int across;
    int down;
};
inline constexpr FrameRoom kCompositorFrameRoom{16, 56};

}  // namespace platform
