// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Where the window goes on its screen: whole, its frame and title bar included, and centred.
#pragma once

#include <QMargins>
#include <QSize>
#include <optional>

class QWidget;
class QWindow;

namespace toolkit {

// What the window system tells of a window's frame before the window is shown. The platform
// gives one where its window system answers such a question (X11 window managers do, when
// asked); elsewhere the frame is known only once the window is shown.
class FrameEnquiry {
  public:
    virtual ~FrameEnquiry() = default;
    // The frame the window will be given or has, in the window's device-independent pixels
    // (rounded up); nothing when no answer comes.
    virtual std::optional<QMargins> frameBeforeShowing(QWindow& window) = 0;
};

// Makes `enquiry` the one showPlaced asks; it must outlive every window shown placed.
void setFrameEnquiry(FrameEnquiry* enquiry);

// Whether the window system applies a window's size limits to the window with its frame, as a
// Wayland compositor does to a window with the decorations Qt draws, where Qt passes the limits
// on as they are; false unless the platform says so.
void setSizeLimitsIncludeFrame(bool include);

// Where the window system frames a window without ever telling the frame, and places and sizes
// the window itself (a Wayland compositor that draws the decorations): the room the window
// leaves for that frame. The window is then asked to be maximised where the table and that room
// do not fit, so that the compositor fits it, frame and all, and it has no maximum size, so that
// a compositor that sizes it (a kiosk, a tiling one, a maximised window) is never refused.
void setUntoldFrameRoom(QSize room);

// Shows a top-level window at the largest size up to `largest` that the screen can show with
// the window's frame, centred frame and all (or maximised, where the frame is untold). The frame
// is asked for before the window is shown where the platform can; it is otherwise known only
// once the window is framed, which may be after it is shown: the window is placed again then.
void showPlaced(QWidget* window, QSize largest);

}  // namespace toolkit
