#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Peak resident memory of the real program on GNOME's mutter (nested in Xvfb, 1600x900) through
# XWayland, as the program chooses there, and as a native Wayland window with Qt's title bar,
# beside plain X11 (Xvfb without a window manager); the three take turns, five starts each, the
# window shown and then ended by SIGTERM (a close request). One line each: the median in MiB, the
# range. Run by bench/run on a session bus of its own (dbus-run-session).
# Usage: bench/mutter_peaks.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'kill "${app:-}" "${mutter:-}" "${xvfb_plain:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/xvfb.sh
source scripts/mutter.sh

mkdir -p "$work/plain" "$work/gnome"
start_xvfb "$work/plain"
plain_display=$DISPLAY xvfb_plain=$xvfb
start_xvfb "$work/gnome"
start_mutter "$work/gnome" 1600x900
gnome_x11=$DISPLAY

# Until a window wider than 100 pixels shows on mutter's output (its dark background aside).
await_native_window() {
    for _ in $(seq 100); do
        import -window root -display "$xvfb_display" "$work/screen.png"
        [ "$(convert "$work/screen.png" -fill black -draw "rectangle 0,0 23,23" -colorspace gray \
            -threshold 60% -trim -format "%w" info: 2>/dev/null)" -gt 100 ] && return
        sleep 0.1
    done
}

# WAY: one start, its peak appended to $work/WAY.
peak() {
    local way=$1
    case $way in
        x11) env -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP DISPLAY=$plain_display /usr/bin/time -v "$program" 2>"$work/time.log" & ;;
        xwayland) DISPLAY=$gnome_x11 /usr/bin/time -v "$program" 2>"$work/time.log" & ;;
        wayland) QT_QPA_PLATFORM=wayland /usr/bin/time -v "$program" 2>"$work/time.log" & ;;
    esac
    app=$!
    case $way in
        x11) DISPLAY=$plain_display timeout 30 xdotool search --sync --name '^Form1$' >/dev/null ;;
        xwayland) DISPLAY=$gnome_x11 timeout 30 xdotool search --sync --name '^Form1$' >/dev/null ;;
        wayland) await_native_window ;;
    esac
    sleep 1
    kill -TERM "$(pgrep -P "$app")"
    wait "$app"
    app=
    sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.log" >>"$work/$way"
}

for _ in 1 2 3 4 5; do
    for way in x11 xwayland wayland; do peak "$way"; done
done
for way in x11 xwayland wayland; do
    sort -n "$work/$way" | awk -v way="$way" '{ kb[NR] = $1 } END {
        label = way == "x11" ? "X11 (Xvfb)" : way == "xwayland" ? "GNOME (mutter), XWayland" : "GNOME (mutter), native Wayland"
        printf "peak resident memory at start, %-31s %5.1f MiB (median of %d starts, %.1f to %.1f)\n",
               label ":", kb[int((NR + 1) / 2)] / 1024, NR, kb[1] / 1024, kb[NR] / 1024 }'
done
