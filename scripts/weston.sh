# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the scripts that run the program under Weston, the reference Wayland compositor.
# start_weston WORK-DIR BACKEND [WESTON-OPTION...]: starts Weston on a socket of its own, with a
# runtime folder of its own in WORK-DIR and a configuration of its own (no panel, so that the
# whole output is the program's to use), sets WAYLAND_DISPLAY and weston (its pid), and waits
# until it takes clients. Qt is sent to Wayland.
start_weston() {
    local work=$1 backend=$2
    shift 2
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"$work/weston.ini"
    export WAYLAND_DISPLAY="doorplate-test-$$-$RANDOM"
    weston --backend="$backend" --socket="$WAYLAND_DISPLAY" --config="$work/weston.ini" \
        --use-pixman --debug "$@" >"$work/weston.log" 2>&1 &
    weston=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && weston-debug -l >/dev/null 2>&1 && break
        sleep 0.05
    done
    export QT_QPA_PLATFORM=wayland
}

# form1_surface: "X0 Y0 X1 Y1 TOP" of the window Form1 on the output, from Weston's scene graph,
# once it is there and has stopped changing (empty after 30 s): its surface, decorations and
# all, and the top of its opaque part, the client area below a title bar Qt draws.
form1_surface() {
    local last="" now
    for _ in $(seq 150); do
        now=$(timeout 5 weston-debug scene-graph 2>/dev/null |
            awk '/top-level window .Form1./ { found = 1; next }
                 function numbers(line) { gsub(/->/, " ", line); gsub(/[^-0-9]+/, " ", line); return line }
                 found && /position:/ { split(numbers($0), at, " ") }
                 found && /opaque/ { split(numbers($0), opaque, " ")
                     print at[1], at[2], at[3], at[4], /fully opaque/ ? at[2] : opaque[2]; exit }')
        [ -n "$now" ] && [ "$now" = "$last" ] && { echo "$now"; return; }
        last=$now
        sleep 0.2
    done
}
