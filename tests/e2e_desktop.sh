#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The real program under one desktop's X11 window manager, on the screens people have: 1024x600,
# 1366x768 at 150 % (Xft.dpi 144, as KDE and Xfce set it), 1600x900 and 1920x1080 at 150 %,
# each three times: the whole frame on screen, centred in the work area (the screen less the
# desktop's panels), the whole table without scroll bars where it fits (the client area the
# table's full size), and a close request ending it with status 0.
# Usage: e2e_desktop.sh openbox|fluxbox|xfwm4|kwin PROGRAM CLOSE-WINDOW-TOOL
# Exits 77 (skipped) where the window manager is not installed.
set -euo pipefail

wm=$1
program=$2
close_window=$3
source "$(dirname "$0")/lib/session.sh"
session_stops app wm_pid xvfb
session_log "$work/out.log"
# A window manager the release does not have (scripts/install-deps.sh leaves it out) is skipped.
wm_command=$wm
[ "$wm" != kwin ] || wm_command=kwin_x11
command -v "$wm_command" >/dev/null || { echo "SKIPPED: no $wm_command on this system"; exit 77; }
source "$(dirname "$0")/../scripts/xvfb.sh"

# Starts the window manager with a home of its own and waits until it manages the screen.
start_wm() {
    mkdir -p "$work/home"
    local run=(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS=/nonexistent)
    case $wm in
        # openbox with the configuration the other openbox test uses (scripts/xvfb.sh).
        openbox) start_openbox "$work"; wm_pid=$openbox; sleep 0.3; return 0 ;;
        fluxbox) "${run[@]}" fluxbox >"$work/wm.log" 2>&1 & ;;
        xfwm4) "${run[@]}" xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
        # KWin is a Qt program too: it goes to this X server, whatever the caller's platform;
        # without compositing, as on a machine without a GPU.
        kwin) "${run[@]}" QT_QPA_PLATFORM=xcb KWIN_COMPOSE=N kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
        *) echo "unknown window manager $wm" >&2; exit 2 ;;
    esac
    wm_pid=$!
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { sleep 0.3; return 0; }
        sleep 0.05
    done
    echo "$wm did not start:" >&2
    cat "$work/wm.log" >&2
    exit 1
}

# The window's frame on the screen, "X Y WIDTH HEIGHT", from the client area and the frame
# extents the window manager gives it; fails while it has given none.
frame_of() {
    local extents l r t b x y w h
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r l r t b <<<"$extents"
    read -r x y w h < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b)) ${w}x$h"
}

# The frame once the window manager has framed the window and it has stopped moving.
settled_frame() {
    local last="" now
    for _ in $(seq 50); do
        now=$(frame_of "$1" || true)
        [ -n "$now" ] && [ "$now" = "$last" ] && { echo "$now"; return; }
        last=$now
        sleep 0.2
    done
    echo "$last"
}

# SIZE DPI RUN: one start of the program on that screen.
placement() {
    local size=$1 dpi=$2 name="$wm $1 at $2 dpi, run $3" sw sh full fx fy fw fh client ax ay aw ah
    sw=${size%x*} sh=${size#*x}
    # The screen less the desktop's panels (the work area the window manager tells; KWin
    # without a panel tells none).
    read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',' | cut -d' ' -f1-4) ||
        { ax=0 ay=0 aw=$sw ah=$sh; }
    full=$(awk -v s="$(echo "$dpi / 96" | bc -l)" 'BEGIN { printf "%dx%d", 1320 * s + 0.5, 633 * s + 0.5 }')
    "$program" >"$work/out.log" 2>&1 &
    app=$!
    window=$(wait_for_form1)
    [ -n "$window" ] || { fail "$name: no window titled Form1"; stop_processes "$app"; app=; return; }
    read -r fx fy fw fh client < <(settled_frame "$window")
    if [ -z "${client:-}" ]; then
        fail "$name: $wm gave the window no frame"
    else
        [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ] &&
            pass "$name: the whole frame on screen (${fw}x${fh} at $fx,$fy, client $client)" ||
            fail "$name: frame ${fw}x${fh} at $fx,$fy is not wholly on the screen (client $client)"
        local left=$((fx - ax)) right=$((ax + aw - fx - fw)) top=$((fy - ay)) bottom=$((ay + ah - fy - fh))
        # The window is placed in its own pixels: at 150 % one of them is one or two of the
        # screen's, and the margins may differ by that much.
        local slack=$((dpi > 96 ? 2 : 1))
        [ $((left - right)) -ge -$slack ] && [ $((left - right)) -le $slack ] &&
            [ $((top - bottom)) -ge -$slack ] && [ $((top - bottom)) -le $slack ] &&
            pass "$name: centred in the work area ${aw}x$ah+$ax+$ay (margins $left, $right, $top, $bottom)" ||
            fail "$name: not centred (margins left $left, right $right, top $top, bottom $bottom)"
        if [ "${full%x*}" -le "$((aw - fw + ${client%x*}))" ] && [ "${full#*x}" -le "$((ah - fh + ${client#*x}))" ]; then
            [ "$client" = "$full" ] && pass "$name: the whole table, client area $client" ||
                fail "$name: client area $client, not the whole table's $full"
        fi
    fi
    "$close_window" "$window"
    ended_by "$name: the close request"
}

# SIZE DPI: a screen, its window manager, and three starts.
screen() {
    start_xvfb "$work" "$1"
    echo "Xft.dpi: $2" | xrdb -nocpp -merge
    start_wm
    for run in 1 2 3; do placement "$1" "$2" "$run"; done
    stop_processes "$wm_pid" "$xvfb"
    wm_pid= xvfb=
}

screen 1024x600 96
screen 1366x768 144
screen 1600x900 96
# 150 % on a full-HD screen, where the table is wider than the screen by a little.
screen 1920x1080 144
finish_checks "$wm" "$work/out.log"
