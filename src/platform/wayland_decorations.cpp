// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/wayland_decorations.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

constexpr const char* kDisableDecorations = "QT_WAYLAND_DISABLE_WINDOWDECORATION";

void onGlobal(void* found, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(found) = true;
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

// As Qt chooses: the first platform QT_QPA_PLATFORM names, or Wayland first wherever a
// Wayland display is named.
bool qtOpensWaylandWindow() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return std::string_view(platform).starts_with("wayland");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display && *display;
}

}  // namespace

bool compositorDecoratesWindows() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return false;
    bool found = false;
    static const wl_registry_listener listener{onGlobal, onGlobalRemoved};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

void leaveDecorationsToCompositor() {
    if (std::getenv(kDisableDecorations) || !qtOpensWaylandWindow()) return;
    if (compositorDecoratesWindows()) setenv(kDisableDecorations, "1", 0);
}

}  // namespace platform
