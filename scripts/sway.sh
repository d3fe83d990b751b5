# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the scripts that run the program on sway (and on what runs nested in it), on a
# headless output of its own, drawn in memory. Sway does not start as root.
# start_sway WORK-DIR WIDTH HEIGHT [CONFIGURATION-LINE...]: starts sway with a runtime folder and a
# configuration of its own in WORK-DIR (an output of that size, and the lines given); sets
# WAYLAND_DISPLAY, SWAYSOCK and sway (its pid), and waits until it takes clients and commands.
# Qt is sent to Wayland.
start_sway() {
    local work=$1 width=$2 height=$3 line
    shift 3
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    rm -f "$XDG_RUNTIME_DIR"/wayland-* "$XDG_RUNTIME_DIR"/sway-ipc.*
    {
        echo "output HEADLESS-1 mode ${width}x$height position 0 0"
        for line in "$@"; do echo "$line"; done
    } >"$work/sway.conf"
    env -u WAYLAND_DISPLAY -u DISPLAY WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    sway=$!
    local sized=""
    for _ in $(seq 200); do
        SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1)
        WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-[0-9]* 2>/dev/null | grep -v lock | head -n 1)
        export SWAYSOCK WAYLAND_DISPLAY
        [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ] &&
            swaymsg -t get_outputs 2>/dev/null | grep -A1 '"current_mode"' | grep -q "\"width\": $width" &&
            sized=1 && break
        kill -0 "$sway" 2>/dev/null || break
        sleep 0.05
    done
    if ! kill -0 "$sway" 2>/dev/null || [ -z "$WAYLAND_DISPLAY" ]; then
        echo "sway did not start:" >&2
        cat "$work/sway.log" >&2
        return 1
    fi
    # Sway keeps running where it cannot make the output's buffers, on an output of a size of
    # its own (1280x720): its buffers are shared memory in /dev/shm, which must be writable.
    if [ -z "$sized" ]; then
        echo "sway did not make its output ${width}x$height (is /dev/shm a writable tmpfs?):" >&2
        grep -m 5 ERROR "$work/sway.log" >&2
        return 1
    fi
    export QT_QPA_PLATFORM=wayland
}

# sway_frame: "X Y WIDTH HEIGHT CX CY CW CH" of the window titled Form1, its frame (title bar
# and borders) and its client area, in output pixels, from sway's tree; empty while there is
# none.
sway_frame() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def find(node):
    if node.get("name") == "Form1" and node.get("pid"):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
window = find(json.load(sys.stdin))
if window:
    # "rect" is the window with its borders; its title bar, "deco_rect", is above it.
    r, d, c = window["rect"], window["deco_rect"], window["window_rect"]
    print(r["x"], r["y"] - d["height"], r["width"], r["height"] + d["height"],
          r["x"] + c["x"], r["y"] + c["y"], c["width"], c["height"])'
}
