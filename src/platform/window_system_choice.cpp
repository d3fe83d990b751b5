// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/window_system_choice.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_CURRENT_DESKTOP names the desktop and the ones it derives from; GNOME is one of them in
// every GNOME session (Ubuntu's is "ubuntu:GNOME").
bool namesGnome(std::string_view desktops) {
    while (!desktops.empty()) {
        const auto end = desktops.find(':');
        if (desktops.substr(0, end) == "GNOME") return true;
        if (end == std::string_view::npos) break;
        desktops.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

std::string chosenQtPlatform(const SessionEnvironment& session) {
    if (!session.qtPlatform.empty()) return "";
    const bool both = !session.waylandDisplay.empty() && !session.x11Display.empty();
    return both && namesGnome(session.currentDesktop) ? "xcb" : "";
}

void chooseWindowSystem() {
    const std::string platform =
        chosenQtPlatform({variable("QT_QPA_PLATFORM"), variable("XDG_CURRENT_DESKTOP"),
                          variable("WAYLAND_DISPLAY"), variable("DISPLAY")});
    if (!platform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

}  // namespace platform
