# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the scripts that run the program in a real X server.
# start_xvfb WORK-DIR [WIDTHxHEIGHT]: starts Xvfb at 96 dpi on a free display (1600x900 unless
# told), sets DISPLAY and xvfb (its pid), gives what runs there a runtime folder of its own in
# WORK-DIR, and clears what would send Qt elsewhere.
start_xvfb() {
    rm -f "$1/display"
    exec 5>"$1/display"
    Xvfb -displayfd 5 -screen 0 "${2:-1600x900}x24" -dpi 96 -noreset -nolisten tcp >"$1/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
    exec 5>&-
    export DISPLAY=":$(cat "$1/display")"
    export XDG_RUNTIME_DIR="$1/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# wait_for_form1: the id of the window titled Form1, once it is there (empty after 30 s).
wait_for_form1() { timeout 30 xdotool search --sync --name '^Form1$' 2>/dev/null | head -n 1; }

# focus_when_viewable WINDOW: gives WINDOW the keyboard focus once it is viewable, waiting up to
# 10 s. Wine unmaps and maps a window again while it settles its size, and the focus asked for
# while it is unmapped fails with BadMatch.
focus_when_viewable() {
    for _ in $(seq 100); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' &&
            timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "window $1 never took the focus" >&2
    return 1
}

# start_openbox WORK-DIR: starts the openbox window manager on $DISPLAY with a configuration of
# its own (nothing of the machine's or the user's), sets openbox (its pid), and waits until it
# manages the screen.
start_openbox() {
    mkdir -p "$1/openbox-home"
    cat >"$1/openbox-rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <desktops><number>1</number></desktops>
  <focus><focusNew>yes</focusNew></focus>
</openbox_config>
RC
    HOME="$1/openbox-home" XDG_CONFIG_HOME="$1/openbox-home" XDG_CONFIG_DIRS=/nonexistent \
        openbox --config-file "$1/openbox-rc.xml" --sm-disable >"$1/openbox.log" 2>&1 &
    openbox=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "openbox did not start:" >&2
    cat "$1/openbox.log" >&2
    return 1
}
