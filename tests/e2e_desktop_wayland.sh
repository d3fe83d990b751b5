#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The real program on a Wayland compositor that draws the window's frame itself: KWin (KDE's, on
# a virtual output, or in a window of a sway where that output has no screenshots: kwin_nested),
# sway with the window floating, and cage (a kiosk, nested in sway, which gives it an output of
# the screen's size). On 1024x600, 1366x768 at 150 % and 1600x900, three
# starts each: the whole frame on the output, centred (cage: the window fills the output), the
# whole table without scroll bars where it fits, and a close request ending it with status 0.
# 150 % is QT_SCALE_FACTOR=1.5, the same on every compositor: Qt 6.4 takes only whole output
# scales from a compositor (a KDE output at 150 % reaches it as 2), and cage sets none.
# Usage: e2e_desktop_wayland.sh kwin|sway|cage PROGRAM [KWIN-SCREENSHOT-TOOL]
# Exits 77 (skipped) where the compositor is not installed, where run as root with no
# unprivileged user to run sway as, or where KWin has no screenshot service after all (once its
# placement checks have passed).
set -euo pipefail

compositor=$1
program=$2
kwin_screenshot=${3:-}
source "$(dirname "$0")/../scripts/kwin.sh"
source "$(dirname "$0")/../scripts/sway.sh"
case $compositor in
    kwin) needed=(kwin_wayland dbus-send)
        ! kwin_nested || needed+=(sway grim) ;;
    sway) needed=(sway swaymsg grim python3) ;;
    cage) needed=(cage sway swaymsg grim) ;;
    *) echo "usage: $0 kwin|sway|cage PROGRAM [KWIN-SCREENSHOT-TOOL]" >&2; exit 2 ;;
esac
for command in "${needed[@]}"; do
    command -v "$command" >/dev/null || { echo "SKIPPED: no $command on this system"; exit 77; }
done
nested=""
[ "$compositor" != kwin ] || ! kwin_nested || nested=1
[ "$compositor" != kwin ] || [ -n "$nested" ] || [ -x "$kwin_screenshot" ] ||
    { echo "SKIPPED: no screenshot tool for KWin (built with Qt's D-Bus module)"; exit 77; }

# Sway (and cage) refuse to start as root: as root (CI), the whole test runs as the unprivileged
# user nobody, on a session bus of its own.
if { [ "$compositor" != kwin ] || [ -n "$nested" ]; } && [ "$(id -u)" = 0 ]; then
    as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody 2>/dev/null || echo 65534)" --clear-groups)
    command -v setpriv >/dev/null && "${as_nobody[@]}" test -x "$program" -a -r "$0" 2>/dev/null ||
        { echo "SKIPPED: $compositor does not run as root, and user nobody cannot run $program"; exit 77; }
    exec "${as_nobody[@]}" env HOME=/nonexistent dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/lib/session.sh"
session_stops app kwin sway cage
session_log "$work/out.log"
source "$(dirname "$0")/lib/table_pixels.sh"
unset DISPLAY QT_SCALE_FACTOR QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION \
    QT_WAYLAND_CLIENT_BUFFER_INTEGRATION QT_WAYLAND_SHELL_INTEGRATION QT_QPA_PLATFORMTHEME \
    XDG_CURRENT_DESKTOP

# The compositor on an output of WIDTH HEIGHT.
start_compositor() {
    case $compositor in
        kwin) start_kwin "$work" "$1" "$2" ;;
        sway) start_sway "$work" "$1" "$2" 'for_window [title="^Form1$"] floating enable' ;;
        # Cage's own headless output has one size: nested in sway, cage's output is the window
        # sway gives it, the whole of sway's output.
        cage) start_sway "$work" "$1" "$2" 'default_border none' ;;
    esac
}

# Starts the program, with the environment given, as the compositor's user starts it; sets app.
start_program() {
    if [ "$compositor" = cage ]; then
        # Cage starts the program itself, and ends with it; the wrapper tells its pid and status.
        rm -f "$work/program.pid" "$work/program.status"
        env WLR_BACKENDS=wayland WLR_RENDERER=pixman "$@" cage -d -- sh -c \
            '"$3" >"$2" 2>&1 & echo $! >"$1.pid"; wait $!; echo $? >"$1.status"' \
            sh "$work/program" "$work/out.log" "$program" >"$work/cage.log" 2>&1 &
        cage=$!
        for _ in $(seq 100); do [ -s "$work/program.pid" ] && break; sleep 0.05; done
        app=$(cat "$work/program.pid" 2>/dev/null || true)
    else
        env "$@" "$program" >"$work/out.log" 2>&1 &
        app=$!
    fi
}

# The whole output as the user sees it, as PNG $work/screen.png.
screenshot() {
    rm -f "$work/screen.png"
    case $compositor in
        kwin) if [ -n "$kwin_host" ]; then
                WAYLAND_DISPLAY=$kwin_host timeout 10 grim "$work/screen.png"
            else
                "$kwin_screenshot" "$work/screen.png"
            fi ;;
        *) timeout 10 grim "$work/screen.png" ;;
    esac
}

# "X Y WIDTH HEIGHT CX CY CW CH": the window's frame and client area in output pixels. Cage
# tells nothing: the window is the part of its output that is not its black background.
frame_now() {
    case $compositor in
        kwin) kwin_frame ;;
        sway) sway_frame ;;
        cage)
            screenshot >/dev/null 2>&1 || return 0
            convert "$work/screen.png" -bordercolor black -border 1 -fuzz 2% -trim \
                -format "%w %h %X %Y" info: 2>/dev/null | tr -d + | awk '$1 > 1 {
                    print $3 - 1, $4 - 1, $1, $2, $3 - 1, $4 - 1, $1, $2 }' ;;
    esac
}

# The frame once the window is there and has stopped changing (empty after some 20 s).
settled_frame() {
    local last="" now
    for _ in $(seq 80); do
        now=$(frame_now)
        [ -n "$now" ] && [ "$now" = "$last" ] && { echo "$now"; return; }
        last=$now
        sleep 0.25
    done
}

# Ink pixels in a square of 15 at X Y of PNG: where a scroll bar has its arrow buttons, the top
# right and the bottom left of the client area, there is only paper without them.
ink_in_square() {
    convert "$1" -crop "15x15+$2+$3" +repage -colorspace gray -threshold 78% -negate \
        -format "%[fx:round(mean*w*h)]" info:
}

# A close request, as the compositor's user makes it: KWin's close (its title bar's button),
# sway's kill, and in a kiosk, which has no close of its own, the supervisor's SIGTERM.
close_and_check() {
    local name=$1
    case $compositor in
        kwin) kwin_close ;;
        sway) swaymsg "[pid=$app] kill" >/dev/null ;;
        cage) kill -TERM "$app" ;;
    esac
    if [ "$compositor" = cage ]; then
        for _ in $(seq 200); do [ -s "$work/program.status" ] && break; sleep 0.05; done
        status=$(cat "$work/program.status" 2>/dev/null || echo hung)
        app=
        [ "$status" = 0 ] && pass "$name: SIGTERM ended the program with status 0" ||
            fail "$name: exit status $status after SIGTERM"
        stop_processes "$cage"
        cage=
    else
        ended_by "$name: $compositor's close"
    fi
}

# WIDTH HEIGHT SCALE RUN: one start of the program and what the user sees.
placement() {
    local sw=$1 sh=$2 scale=$3 name="$compositor $1x$2 at scale $3, run $4"
    local fx fy fw fh cx cy cw ch tw th
    tw=$(awk -v s="$scale" 'BEGIN { printf "%d", 1320 * s + 0.5 }')
    th=$(awk -v s="$scale" 'BEGIN { printf "%d", 633 * s + 0.5 }')
    local environment=()
    [ "$scale" = 1 ] || environment=(QT_SCALE_FACTOR="$scale")
    start_program "${environment[@]}"
    read -r fx fy fw fh cx cy cw ch < <(settled_frame) || true
    if [ -z "${ch:-}" ]; then
        fail "$name: no window Form1 on the output"
        stop_processes "$app" "${cage:-}"
        app= cage=
        return
    fi
    echo "$name: frame ${fw}x$fh at $fx,$fy, client ${cw}x$ch at $cx,$cy"
    [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ] &&
        pass "$name: the whole frame on the output" ||
        fail "$name: frame ${fw}x$fh at $fx,$fy is not all on the ${sw}x$sh output"
    local left=$fx right=$((sw - fx - fw)) top=$fy bottom=$((sh - fy - fh))
    if [ "$compositor" = cage ]; then
        [ "${fw}x$fh" = "${sw}x$sh" ] && pass "$name: the window fills the kiosk's output" ||
            fail "$name: the window ${fw}x$fh at $fx,$fy leaves part of the ${sw}x$sh output black"
    else
        # Where a window goes is the compositor's choice: KWin centres the frame, sway the client
        # area, its title bar above it.
        local what=frame
        [ "$compositor" != sway ] || {
            what="client area"
            left=$cx right=$((sw - cx - cw)) top=$cy bottom=$((sh - cy - ch))
        }
        [ $((left - right)) -ge -1 ] && [ $((left - right)) -le 1 ] &&
            [ $((top - bottom)) -ge -1 ] && [ $((top - bottom)) -le 1 ] &&
            pass "$name: the $what centred (margins $left, $right, $top, $bottom)" ||
            fail "$name: the $what not centred (margins $left, $right, $top, $bottom)"
    fi
    # Where the table fits with the frame, the client area shows all of it (in a kiosk, at its
    # top left), with no scroll bar.
    if [ "$tw" -le $((sw - fw + cw)) ] && [ "$th" -le $((sh - fh + ch)) ]; then
        if [ "$compositor" = cage ] || [ "${cw}x$ch" = "${tw}x$th" ]; then
            pass "$name: the client area, ${cw}x$ch, holds the whole table"
        else
            fail "$name: client area ${cw}x$ch, not the whole table's ${tw}x$th"
        fi
        if [ "$compositor" = kwin ] && [ -z "$kwin_sees" ]; then
            echo "$name: no screenshot service in this KWin, the client area's pixels not read"
            unseen=1
        elif screenshot; then
            convert "$work/screen.png" -alpha off -crop "${cw}x$ch+$cx+$cy" +repage "$work/client.png"
            local top_right bottom_left
            top_right=$(ink_in_square "$work/client.png" $((cw - 15)) 0)
            bottom_left=$(ink_in_square "$work/client.png" 0 $((ch - 15)))
            [ "$top_right" = 0 ] && [ "$bottom_left" = 0 ] && pass "$name: no scroll bar" ||
                fail "$name: scroll bars (ink $top_right at the top right, $bottom_left at the bottom left)"
            if [ "$scale" = 1 ] && [ "$4" = 1 ]; then
                local failures_before=$failures
                convert "$work/client.png" -crop "1320x633+0+0" +repage "$work/table.png"
                check_table_pixels "$work/table.png" >"$work/table.log"
                [ "$failures" = "$failures_before" ] && pass "$name: the table's lines and captions in place" ||
                    cat "$work/table.log"
            fi
        else
            fail "$name: no screenshot of the output"
        fi
    fi
    close_and_check "$name"
}

# WIDTH HEIGHT SCALE: the output, the compositor on it, three starts.
screen() {
    start_compositor "$1" "$2" || exit 1
    kwin_sees=""
    if [ "$compositor" = kwin ] && { [ -n "$kwin_host" ] || kwin_screenshots; }; then kwin_sees=1; fi
    for run in 1 2 3; do placement "$1" "$2" "$3" "$run"; done
    stop_processes "${kwin:-}" "${sway:-}"
    kwin= sway=
}

unseen=""
screen 1024 600 1
screen 1366 768 1.5
screen 1600 900 1
# Without KWin's screenshot service (its compositing not OpenGL, see kwin_nested) the placement is
# checked and its faults fail the test, but with the table's pixels unread it is no pass.
if [ -n "$unseen" ] && [ "$failures" = 0 ]; then
    echo "SKIPPED: KWin on its virtual output has no screenshot service here (it composites" \
        "without OpenGL): the frames were placed and centred, and closed with status 0, but the" \
        "table's pixels and scroll bars were not read"
    exit 77
fi
finish_checks "$compositor (Wayland)"
