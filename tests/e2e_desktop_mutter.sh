#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The real program on GNOME's compositor, mutter, nested in Xvfb, as a GNOME Wayland session runs
# it: left to choose, it goes to XWayland (mutter's title bar and placement); told to
# (QT_QPA_PLATFORM=wayland), it is a native Wayland window with the title bar Qt draws. On
# 1024x600, 1366x768 (XWayland at Xft.dpi 144) and 1600x900, three starts each way: the whole
# frame on screen, centred (XWayland; a native window is where mutter puts it), the whole table
# without scroll bars where it fits, a native window's size limit that of the whole table with
# Qt's frame, and Alt+F4 ending it with status 0. One way a run, so that the two run side by
# side.
# Usage: e2e_desktop_mutter.sh xwayland|wayland PROGRAM
# Mutter 43 (Debian 12) and 48 (Debian 13) alike; what differs is the frame Qt draws around a
# native window (qt_frame). Exits 77 (skipped) where this mutter cannot run nested in an X server.
set -euo pipefail

way=$1
program=$2
case $way in xwayland | wayland) ;; *) echo "usage: $0 xwayland|wayland PROGRAM" >&2; exit 2 ;; esac
command -v mutter >/dev/null || { echo "SKIPPED: no mutter on this system"; exit 77; }

source "$(dirname "$0")/lib/session.sh"
session_stops app mutter xvfb
session_log "$work/out.log"
source "$(dirname "$0")/lib/table_pixels.sh"
source "$(dirname "$0")/../scripts/xvfb.sh"
source "$(dirname "$0")/../scripts/mutter.sh"
unset QT_SCALE_FACTOR QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION \
    QT_WAYLAND_CLIENT_BUFFER_INTEGRATION QT_WAYLAND_SHELL_INTEGRATION QT_QPA_PLATFORMTHEME

# The frame Qt draws around a native Wayland window on GNOME, "LEFT TOP RIGHT BOTTOM", for a
# window that floats or (filled) one that mutter has made as large as the screen. Qt 6.4
# (Debian 12) draws its own default, a border of 3 and a title bar of 30 pixels, either way;
# Qt 6.8 (Debian 13) draws Adwaita's on GNOME where its plugin is installed: a line of 1 pixel
# round the window and a title bar of 37 with a line below it, and no side lines when filled.
qt_frame() {
    local plugins
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
    if [ -e "$plugins/wayland-decoration-client/libadwaita.so" ]; then
        [ "$1" = filled ] && echo 0 38 0 0 || echo 1 39 1 1
    else
        echo 3 30 3 3
    fi
}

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

# The window's frame as mutter shows it, on the X server it draws into: the bright rectangle on
# its dark background (the lines round Qt 6.8's frame are mid-grey, a shadow outside them as
# dark as the background), mutter's pointer at the top left left out; "WIDTH HEIGHT X Y" once it
# stops changing. A dark edge round the screenshot leaves the trim something to take where the
# frame fills the screen.
screen_frame() {
    local last="" now
    for _ in $(seq 50); do
        import -window root -display "$xvfb_display" "$work/screen.png"
        now=$(convert "$work/screen.png" -fill black -draw "rectangle 0,0 23,23" -colorspace gray \
            -threshold 35% -bordercolor black -border 1 -trim \
            -format "%w %h %[fx:page.x - 1] %[fx:page.y - 1]" info: 2>/dev/null)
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
    # The program's own window: mutter 48 frames it in a window of another client's
    # (mutter-x11-frames), which carries the same title.
    window=$(on_gnome_x11 timeout 20 xdotool search --sync --all --pid "$app" --name '^Form1$' 2>/dev/null |
        head -n 1 || true)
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
    local shown
    shown=$(screen_frame)
    [ "$shown" = "$fw $fh $fx $fy" ] && pass "$name: the frame mutter tells is the one it shows" ||
        fail "$name: mutter shows a frame of $shown (width, height, x, y), not the one it tells"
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
    local size=$1 name="mutter $1, native Wayland, run $2" sw sh fw fh fx fy l t r b
    sw=${size%x*} sh=${size#*x}
    # The requests to mutter (WAYLAND_DEBUG), for the size limit the window last asked for.
    WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$program" >"$work/out.log" 2>"$work/wayland.log" &
    app=$!
    read -r fw fh fx fy < <(screen_frame)
    echo "$name: frame ${fw}x$fh at $fx,$fy"
    read -r l t r b < <(qt_frame floating)
    # The window may grow as far as the whole table with Qt's frame, and no further: with a
    # smaller limit the title bar takes the table's room, with a larger one the window shows
    # empty room beside and below the table.
    local limit
    limit=$(grep -o 'xdg_toplevel[@#][0-9]*\.set_max_size([0-9]*, [0-9]*)' "$work/wayland.log" | tail -n 1 |
        sed 's/.*(\(.*\), \(.*\))/\1x\2/')
    [ "$limit" = "$((1320 + l + r))x$((633 + t + b))" ] &&
        pass "$name: the size limit is the whole table with Qt's frame, $limit" ||
        fail "$name: the size limit is ${limit:-none}, not the whole table with Qt's frame"
    local expected_w=$((sw < 1320 + l + r ? sw : 1320 + l + r))
    local expected_h=$((sh < 633 + t + b ? sh : 633 + t + b))
    [ "${fw}x$fh" = "$size" ] && read -r l t r b < <(qt_frame filled)
    local cw=$((fw - l - r)) ch=$((fh - t - b))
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
        convert "$work/screen.png" -crop "1320x633+$((fx + l))+$((fy + t))" +repage "$work/client.png"
        check_whole_table "$name" "$work/client.png" 1320 633 "$2"
    elif [ "$expected_w" -lt "$sw" ] && [ "$expected_h" -lt "$sh" ]; then
        fail "$name: client area ${cw}x$ch, not the whole table's 1320x633"
    fi
    grep -v '^\[' "$work/wayland.log" >>"$work/out.log" || true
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
