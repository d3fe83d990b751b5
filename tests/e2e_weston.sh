#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The real program under Weston, where Qt draws the window's decorations itself: on an output
# smaller than the window at scale 1 and at Qt's scale 2, the whole window, title bar included,
# fits the output; and its title bar's close button ends the program with status 0.
# Usage: e2e_weston.sh PROGRAM
set -euo pipefail

program=$1

source "$(dirname "$0")/lib/session.sh"
session_stops app weston xvfb

source "$(dirname "$0")/../scripts/xvfb.sh"
source "$(dirname "$0")/../scripts/weston.sh"
# Nothing of the caller's Qt or Wayland settings decides here.
unset DISPLAY QT_SCALE_FACTOR QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION \
    QT_WAYLAND_CLIENT_BUFFER_INTEGRATION QT_WAYLAND_SHELL_INTEGRATION QT_QPA_PLATFORMTHEME


# Headless outputs: the window's surface, with the title bar Qt draws, lies within the output.
fits() {  # WIDTH HEIGHT DESCRIPTION [ENVIRONMENT...]
    local width=$1 height=$2 description=$3 x0 y0 x1 y1 top
    shift 3
    start_weston "$work" headless-backend.so --width="$width" --height="$height"
    env "$@" "$program" >"$work/out.log" 2>&1 &
    app=$!
    read -r x0 y0 x1 y1 top < <(form1_surface) || true
    if [ -z "${top:-}" ]; then
        fail "$description: no window Form1 on the output"
        cat "$work/out.log"
    elif [ "$top" -le "$y0" ]; then
        fail "$description: the window has no title bar"
    elif [ "$x0" -ge 0 ] && [ "$y0" -ge 0 ] && [ "$x1" -le "$width" ] && [ "$y1" -le "$height" ]; then
        pass "$description: the whole window, $((x1 - x0))x$((y1 - y0)) at $x0,$y0, fits the ${width}x$height output"
    else
        fail "$description: the window ($x0,$y0 to $x1,$y1) does not fit the ${width}x$height output"
    fi
    stop_processes "$app" "$weston"
    app= weston= top=
}
fits 1024 600 "1024x600, scale 1"
fits 1600 900 "1600x900, Qt's scale 2" QT_SCALE_FACTOR=2

# The close button of the title bar Qt draws, clicked as a person clicks it: Weston in a window
# of an X server, which takes the mouse from xdotool. The X screen is larger than Weston's
# window, so that the pointer can come into it from outside, as Weston needs to follow it.
start_xvfb "$work" 1200x700
start_weston "$work" x11-backend.so --width=1024 --height=600
"$program" >"$work/out.log" 2>&1 &
app=$!
read -r x0 y0 x1 y1 top < <(form1_surface) || true
if [ -z "${top:-}" ]; then
    fail "no window Form1 under Weston's X11 output"
else
    # The pointer comes into Weston's window over the program's, then goes to the close button,
    # the last of the title bar, at its right end (Weston's window is at 0,0 on the X screen).
    xdotool mousemove 1100 650
    sleep 0.3
    xdotool mousemove $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
    sleep 0.3
    xdotool mousemove $((x1 - 13)) $((y0 + 15))
    sleep 0.5
    xdotool click 1
    if timeout 10 tail --pid="$app" -f /dev/null; then
        status=0
        wait "$app" || status=$?
        app=
        [ "$status" = 0 ] && pass "the title bar's close button ended it with status 0" ||
            fail "exit status $status after the close button"
    else
        fail "the program did not end after its close button was clicked"
    fi
fi
stop_processes "${app:-}" "$weston" "$xvfb"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/out.log"
    exit 1
fi
echo "all Weston checks passed"
