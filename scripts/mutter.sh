# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the scripts that run the program under GNOME's compositor, mutter, nested in an X
# server (start_xvfb first): its output is a window of that server's, so a screenshot of the X
# server shows what a GNOME user sees.
# start_mutter WORK-DIR WIDTHxHEIGHT: starts mutter as a Wayland compositor with XWayland, on a
# socket of its own, with an output of that size; sets WAYLAND_DISPLAY, mutter (its pid),
# xvfb_display (the X server mutter draws into), gnome_display and gnome_xauthority (XWayland's
# display and its key, which DISPLAY and XAUTHORITY then name, as GNOME sets them), and waits
# until both take clients. The session bus is the caller's. Mutter draws its pointer into its
# output: it is put at the top left, where it covers no window's frame (mutter 43 starts it
# there; mutter 48 near the bottom right).
# The program is left to choose its platform as on a GNOME session (XDG_CURRENT_DESKTOP).
# Returns 2 when this mutter cannot run nested.
start_mutter() {
    local work=$1 size=$2
    mutter --help 2>&1 | grep -q -- '--nested' || return 2
    xvfb_display=$DISPLAY
    rm -f "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*
    export WAYLAND_DISPLAY="doorplate-mutter-$$-$RANDOM"
    MUTTER_DEBUG_DUMMY_MODE_SPECS=$size mutter --nested --wayland --wayland-display="$WAYLAND_DISPLAY" \
        --sm-disable >"$work/mutter.log" 2>&1 &
    mutter=$!
    gnome_display=
    for _ in $(seq 200); do
        gnome_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/mutter.log")
        [ -n "$gnome_display" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] &&
            gnome_xauthority=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1) &&
            DISPLAY=$gnome_display XAUTHORITY=$gnome_xauthority xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            grep -q 'window id' && break
        kill -0 "$mutter" 2>/dev/null || break
        sleep 0.05
    done
    if ! kill -0 "$mutter" 2>/dev/null || [ -z "$gnome_display" ]; then
        echo "mutter did not start:" >&2
        cat "$work/mutter.log" >&2
        return 1
    fi
    xdotool mousemove 0 0
    export DISPLAY=$gnome_display XAUTHORITY=$gnome_xauthority XDG_CURRENT_DESKTOP=GNOME
    unset QT_QPA_PLATFORM
}
