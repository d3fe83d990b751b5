// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Which of the session's window systems the program's window goes to, where a session offers
// two. GNOME's Wayland session runs XWayland too: there an X11 window gets mutter's own title
// bar and placement, and the program stays at its X11 memory (about 40 MiB at its peak), while a
// native Wayland window needs Qt's own decorations, which Qt 6 draws through EGL and so maps the
// GPU driver (about 97 MiB). Linux only.
#pragma once

#include <string>

namespace platform {

// What the choice reads from the environment.
struct SessionEnvironment {
    std::string qtPlatform;      // QT_QPA_PLATFORM: the user's own choice, which always wins
    std::string currentDesktop;  // XDG_CURRENT_DESKTOP, a colon-separated list ("ubuntu:GNOME")
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string x11Display;      // DISPLAY
};

// The Qt platform to ask for, or an empty string to leave Qt's own choice (Wayland first where
// a Wayland display is named) alone.
std::string chosenQtPlatform(const SessionEnvironment& session);

// Call before QApplication: sets QT_QPA_PLATFORM to the choice, if there is one.
void chooseWindowSystem();

}  // namespace platform
