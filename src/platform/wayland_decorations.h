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
// the user has set that already.
void leaveDecorationsToCompositor();

}  // namespace platform
