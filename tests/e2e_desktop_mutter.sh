#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The real program on GNOME's compositor, mutter, nested in Xvfb, as a GNOME Wayland session runs
# it: left to choose, it goes to XWayland (mutter's title bar and placement); told to
# (QT_QPA_PLATFORM=wayland), it is a native Wayland window with the title bar Qt draws. On
# 1024x600, 1366x768 (XWayland at Xft.dpi 144) and 1600x900, three starts each way: the whole
# frame on screen, centred (XWayland; a native window is where mutter puts it), the whole table
# without scroll bars where it fits, and Alt+F4 ending it with status 0. One way a run, so that
# the two run side by side.
# Usage: e2e_desktop_mutter.sh xwayland|wayland PROGRAM
# Exits 77 (skipped) where this mutter cannot run nested in an X server.
set -euo pipefail

way=$1
program=$2
case $way in xwayland | wayland) ;; *) echo "usage: $0 xwayland|wayland PROGRAM" >&2; exit 2 ;; esac
command -v mutter >/dev/null || { echo "SKIPPED: no mutter on this system"; exit 77; }
# What this test reads (the nested output's pixels, XWayland's frame extents) is as mutter 43
# (Debian 12) draws and tells it; mutter 48 (Debian 13) tells no frame extents to the nested
# XWayland's clients and frames a native window differently, and is not yet read here.
mutter_major=$(mutter --version 2>/dev/null | grep -o '[0-9]\+' | head -n 1)
[ "$mutter_major" = 43 ] || { echo "SKIPPED: mutter $mutter_major: only mutter 43 is read here"; exit 77; }

source "$(dirname "$0")/lib/session.sh"
session_stops app mutter xvfb
session_log "$work/out.log"
source "$(dirname "$0")/lib/table_pixels.sh"
source "$(dirname "$0")/../scripts/xvfb.sh"
source "$(dirname "$0")/../scripts/mutter.sh"
unset QT_SCALE_FACTOR QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION \
    QT_WAYLAND_CLIENT_BUFFER_INTEGRATION QT_WAYLAND_SHELL_INTEGRATION QT_QPA_PLATFORMTHEME

# The frame Qt 6 draws around a native Wayland window (its default decorations): a border of 3
# and a title bar of 30 pixels.
qt_border=3 qt_title=30

on_gnome_x11() { DISPLAY=$gnome_display XAUTHORITY=$gnome_xauthority "$@"; }

# Ink pixels in a square of 15 at X Y of PNG: where a scroll bar has its arrow buttons, the top
# right and the bottom left of the client area, there is only paper without them.
ink_in_square() {
    convert "$1" -crop "15x15+$2+$3" +repage -colorspace gray -threshold 78% -negate \
        -format "%[fx:round(mean*w*h)]" info:
}

# NAME CLIENT-PNG WIDTH HEIGHT RUN: the client area shows the whole table, no scroll bar; at
# 100 % every line, indicator and caption where it belongs (on a screen's first run: the pixels
# do not change with the place).
check_whole_table() {
    local name=$1 png=$2 top_right bottom_left
    top_right=$(ink_in_square "$png" $(($3 - 15)) 0)
    bottom_left=$(ink_in_square "$png" 0 $(($4 - 15)))
    [ "$top_right" = 0 ] && [ "$bottom_left" = 0 ] && pass "$name: the whole table, no scroll bar" ||
        fail "$name: scroll bars (ink $top_right at the top right, $bottom_left at the bottom left)"
    if [ "$3x$4" = 1320x633 ] && [ "$5" = 1 ]; then
        local failures_before=$failures
        check_table_pixels "$png" >"$work/table.log"
        [ "$failures" = "$failures_before" ] && pass "$name: the table's lines and captions in place" ||
            cat "$work/table.log"
    fi
}

# NAME PID: Alt+F4, mutter's close, ends the program with status 0.
close_and_check() {
    local name=$1 failures_before=$failures
    DISPLAY=$xvfb_display xdotool key alt+F4
    app=$2
    ended_by "$name: Alt+F4"
    [ "$failures" = "$failures_before" ] || { echo "the program's output:"; cat "$work/out.log"; }
}

# The window's frame on the X server mutter draws into: the bright rectangle on mutter's dark
# background, its pointer at the top left left out; "WIDTH HEIGHT X Y" once it stops changing.
native_frame() {
    local last="" now
    for _ in $(seq 50); do
        import -window root -display "$xvfb_display" "$work/screen.png"
        now=$(convert "$work/screen.png" -fill black -draw "rectangle 0,0 23,23" -colorspace gray \
            -threshold 60% -trim -format "%w %h %X %Y" info: 2>/dev/null | tr -d +)
        [ "$now" = "$last" ] && [ "${now%% *}" -gt 100 ] && { echo "$now"; return; }
        last=$now
        sleep 0.2
    done
    echo "$last"
}

# SIZE DPI RUN: XWayland, the program left to choose as on GNOME.
xwayland_placement() {
    local size=$1 dpi=$2 name="mutter $1, XWayland at $2 dpi, run $3" sw sh full window l r t b x y w h
    sw=${size%x*} sh=${size#*x}
    full=$(awk -v s="$(echo "$dpi / 96" | bc -l)" 'BEGIN { printf "%dx%d", 1320 * s + 0.5, 633 * s + 0.5 }')
    "$program" >"$work/out.log" 2>&1 &
    app=$!
    window=$(on_gnome_x11 timeout 20 xdotool search --sync --name '^Form1$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] || { fail "$name: no window Form1 on XWayland"; stop_processes "$app"; app=; return; }
    local last="" now
    for _ in $(seq 50); do
        now=$(on_gnome_x11 xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
        [ -n "$now" ] && now="$now $(on_gnome_x11 xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
            /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')"
        [ -n "$now" ] && [ "$now" = "$last" ] && break
        last=$now
        sleep 0.2
    done
    if [ -z "$now" ]; then
        fail "$name: mutter gave the window no frame extents"
        close_and_check "$name" "$app"
        return
    fi
    IFS=', ' read -r l r t b x y w h <<<"$now"
    local fx=$((x - l)) fy=$((y - t)) fw=$((w + l + r)) fh=$((h + t + b))
    echo "$name: frame ${fw}x$fh at $fx,$fy, client ${w}x$h"
    [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ] &&
        pass "$name: the whole frame on screen" || fail "$name: frame ${fw}x$fh at $fx,$fy is not on the screen"
    local left=$fx right=$((sw - fx - fw)) top=$fy bottom=$((sh - fy - fh)) slack=$((dpi > 96 ? 2 : 1))
    [ $((left - right)) -ge -$slack ] && [ $((left - right)) -le $slack ] &&
        [ $((top - bottom)) -ge -$slack ] && [ $((top - bottom)) -le $slack ] &&
        pass "$name: centred (margins $left, $right, $top, $bottom)" ||
        fail "$name: not centred (margins $left, $right, $top, $bottom)"
    if [ "${full%x*}" -le $((sw - l - r)) ] && [ "${full#*x}" -le $((sh - t - b)) ]; then
        [ "${w}x$h" = "$full" ] && pass "$name: the whole table, client area $full" ||
            fail "$name: client area ${w}x$h, not the whole table's $full"
        on_gnome_x11 import -window "$window" "$work/client.png"
        [ "$dpi" = 96 ] && check_whole_table "$name" "$work/client.png" "$w" "$h" "$3"
    fi
    close_and_check "$name" "$app"
}

# SIZE RUN: a native Wayland window, as the user asks for with QT_QPA_PLATFORM.
native_placement() {
    local size=$1 name="mutter $1, native Wayland, run $2" sw sh fw fh fx fy
    sw=${size%x*} sh=${size#*x}
    QT_QPA_PLATFORM=wayland "$program" >"$work/out.log" 2>&1 &
    app=$!
    read -r fw fh fx fy < <(native_frame)
    echo "$name: frame ${fw}x$fh at $fx,$fy"
    local cw=$((fw - 2 * qt_border)) ch=$((fh - qt_title - qt_border))
    local expected_w=$((sw < 1320 + 2 * qt_border ? sw : 1320 + 2 * qt_border))
    local expected_h=$((sh < 633 + qt_title + qt_border ? sh : 633 + qt_title + qt_border))
    # The frame is all there, of the size the screen leaves it: a frame cut by the screen's
    # edge shows smaller. Mutter maximises a window that covers most of the screen: it is then
    # at the top left, the table at its full size in it.
    if [ "${fw}x$fh" = "${expected_w}x$expected_h" ]; then
        pass "$name: the whole frame on screen, ${fw}x$fh"
    elif [ "$fx,$fy" = 0,0 ] && [ "$cw" -ge 1320 ] && [ "$ch" -ge 633 ]; then
        pass "$name: maximised by mutter, the whole frame on screen, ${fw}x$fh"
    else
        fail "$name: frame ${fw}x$fh at $fx,$fy, not the whole ${expected_w}x$expected_h"
    fi
    if [ "$cw" -ge 1320 ] && [ "$ch" -ge 633 ]; then
        convert "$work/screen.png" -crop "1320x633+$((fx + qt_border))+$((fy + qt_title))" +repage "$work/client.png"
        check_whole_table "$name" "$work/client.png" 1320 633 "$2"
    elif [ "$expected_w" -lt "$sw" ] && [ "$expected_h" -lt "$sh" ]; then
        fail "$name: client area ${cw}x$ch, not the whole table's 1320x633"
    fi
    close_and_check "$name" "$app"
}

# SIZE DPI: the screen, mutter on it, three starts each way.
screen() {
    start_xvfb "$work" "$1"
    local status=0
    start_mutter "$work" "$1" || status=$?
    [ "$status" != 2 ] || { echo "SKIPPED: this mutter has no --nested"; exit 77; }
    [ "$status" = 0 ] || exit 1
    echo "Xft.dpi: $2" | on_gnome_x11 xrdb -nocpp -merge
    for run in 1 2 3; do
        if [ "$way" = xwayland ]; then xwayland_placement "$1" "$2" "$run"; else native_placement "$1" "$run"; fi
    done
    stop_processes "$mutter" "$xvfb"
    mutter= xvfb=
}

screen 1024x600 96
screen 1366x768 144
screen 1600x900 96
finish_checks "mutter ($way)"
