// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The frame an X11 window manager will give a window, asked before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS) and read from the answer it sets (_NET_FRAME_EXTENTS). Linux only.
#pragma once

#include "toolkit/window_placement.h"

namespace platform {

class X11FrameExtents final : public toolkit::FrameEnquiry {
  public:
    // Asks on a connection of its own, so that Qt's events stay Qt's; waits at most a moment
    // for the answer, and not at all where no window manager offers it, which it learns on
    // Qt's connection.
    std::optional<QMargins> frameBeforeShowing(QWindow& window) override;
};

}  // namespace platform
