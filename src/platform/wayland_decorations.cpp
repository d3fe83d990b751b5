// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/wayland_decorations.h"

#include <dlfcn.h>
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

// The Wayland client library, loaded only where a Wayland window is to be opened: on X11 it
// and what it needs would only be mapped and relocated for nothing.
class WaylandClient {
  public:
    WaylandClient() : library_(dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL)) {
        if (!library_) return;
        load(connect, "wl_display_connect");
        load(roundtrip, "wl_display_roundtrip");
        load(disconnect, "wl_display_disconnect");
        load(marshalFlags, "wl_proxy_marshal_flags");
        load(version, "wl_proxy_get_version");
        load(addListener, "wl_proxy_add_listener");
        load(destroy, "wl_proxy_destroy");
        registryInterface =
            static_cast<const wl_interface*>(dlsym(library_, "wl_registry_interface"));
    }
    ~WaylandClient() {
        if (library_) dlclose(library_);
    }
    WaylandClient(const WaylandClient&) = delete;
    WaylandClient& operator=(const WaylandClient&) = delete;

    bool loaded() const {
        return connect && roundtrip && disconnect && marshalFlags && version && addListener &&
               destroy && registryInterface;
    }

    // What wl_display_get_registry does, inline in the library's header.
    wl_registry* registryOf(wl_display* display) const {
        auto* proxy = reinterpret_cast<wl_proxy*>(display);
        return reinterpret_cast<wl_registry*>(marshalFlags(
            proxy, WL_DISPLAY_GET_REGISTRY, registryInterface, version(proxy), 0, nullptr));
    }

    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registryInterface = nullptr;

  private:
    template <typename Function>
    void load(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library_, name));
    }

    void* library_;
};

}  // namespace

bool compositorDecoratesWindows() {
    const WaylandClient client;
    if (!client.loaded()) return false;
    wl_display* display = client.connect(nullptr);
    if (!display) return false;
    bool found = false;
    static const wl_registry_listener listener{onGlobal, onGlobalRemoved};
    wl_registry* registry = client.registryOf(display);
    client.addListener(
        reinterpret_cast<wl_proxy*>(registry),
        reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&listener)), &found);
    client.roundtrip(display);
    client.destroy(reinterpret_cast<wl_proxy*>(registry));
    client.disconnect(display);
    return found;
}

bool leaveDecorationsToCompositor() {
    if (!qtOpensWaylandWindow() || !compositorDecoratesWindows()) return false;
    // Qt 6.4 leaves its decorations out where the compositor answers that it decorates the
    // window, even with the user's setting at 0 (KWin's frame alone, measured): the frame is the
    // compositor's either way.
    setenv(kDisableDecorations, "1", 0);
    return true;
}

}  // namespace platform
