#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The real program under a real window manager (openbox), on a screen larger and on one smaller
# than the window: the whole frame, title bar included, is on screen, and centred where the
# window fits. On the small screen the table scrolls: the wheel over a box scrolls it and changes
# no box, and the wheel over the box that has the focus steps that box's entry.
# Usage: e2e_openbox.sh PROGRAM CLOSE-WINDOW-TOOL
set -euo pipefail

program=$1
close_window=$2

source "$(dirname "$0")/lib/session.sh"
session_stops app openbox xvfb

source "$(dirname "$0")/../scripts/xvfb.sh"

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
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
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

shot() { import -window "$window" "$work/$1.png"; }
# The focused box's caret blinks: its box is blanked out of pictures that are compared whole.
blank_focus() {
    convert "$work/$1.png" -fill black -draw "rectangle 150,67 203,93" "$work/$1.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = "0" ]; }
# The first row of ink (a grid line) in column X of a picture.
first_ink_row() {
    convert "$work/$1.png" -crop "1x300+$2+0" +repage txt:- |
        awk -F'[,:]' '!found && /#000000/ { print $2; found = 1 }'
}
# An edit field cropped out of a picture: SHOT LEFT TOP WIDTH NAME (window pixels of the box).
box_crop() { convert "$work/$1.png" -crop "$(($4 - 22))x16+$(($2 + 3))+$(($3 + 3))" +repage "$work/$5.png"; }

on_screen() {  # SIZE
    local size=$1 sw sh
    sw=${size%x*} sh=${size#*x}
    start_xvfb "$work" "$size"
    start_openbox "$work"
    "$program" >"$work/out.log" 2>&1 &
    app=$!
    window=$(wait_for_form1)
    [ -n "$window" ] || { fail "$size: no window titled Form1"; return; }
    read -r fx fy fw fh < <(settled_frame "$window")
    if [ -z "${fh:-}" ]; then
        fail "$size: openbox gave the window no frame"
    elif [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ]; then
        pass "$size: the whole frame, title bar included, is on screen (${fw}x${fh} at $fx,$fy)"
    else
        fail "$size: frame ${fw}x${fh} at $fx,$fy is not wholly on the ${size} screen"
    fi
}

close_and_end() {  # SIZE
    "$close_window" "$window"
    ended_by "$1: the close request"
    stop_processes "$openbox" "$xvfb"
}

# A screen larger than the window: the client area at full size, the frame centred to a pixel.
on_screen 1600x900
if [ -n "${fh:-}" ]; then
    client=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
    [ "$client" = 1320x633 ] && pass "1600x900: client area $client" || fail "1600x900: client area $client"
    left=$fx right=$((1600 - fx - fw)) top=$fy bottom=$((900 - fy - fh))
    [ $((left - right)) -ge -1 ] && [ $((left - right)) -le 1 ] &&
        [ $((top - bottom)) -ge -1 ] && [ $((top - bottom)) -le 1 ] &&
        pass "1600x900: centred (margins $left, $right, $top, $bottom)" ||
        fail "1600x900: not centred (margins left $left, right $right, top $top, bottom $bottom)"
fi
close_and_end 1600x900

# A screen smaller than the window: it fits, and the table scrolls.
on_screen 1024x600
import -window root "$work/screen-1024x600.png"
# Combo2(3) and Combo2(4) at 224,149 and 224,176 in the window (frame at 16,16), 49 x 22.
box_x=248 box3_y=160 box4_y=187
xdotool mousemove --window "$window" 8 8
sleep 0.5
shot before
blank_focus before
line_before=$(first_ink_row before 116)

# The wheel over a box that does not have the focus scrolls the table...
xdotool mousemove --window "$window" "$box_x" "$box3_y"
sleep 0.3
xdotool click --repeat 3 --delay 100 5
sleep 0.5
shot scrolled
line_scrolled=$(first_ink_row scrolled 116)
[ -n "$line_before" ] && [ -n "$line_scrolled" ] && [ "$line_scrolled" -lt "$line_before" ] &&
    pass "the wheel over a box scrolled the table (a grid line from row $line_before to $line_scrolled)" ||
    fail "the wheel over a box did not scroll the table (grid line at ${line_before:-none}, then ${line_scrolled:-none})"
# ...and back, and then the window is exactly as before: no box changed its text or took the
# focus.
xdotool click --repeat 3 --delay 100 4
xdotool mousemove --window "$window" 8 8
sleep 0.5
shot back
blank_focus back
same before back && pass "scrolled there and back, no box changed and the focus stayed" ||
    fail "scrolling by the wheel over a box changed the window"

# The wheel over the box that has the focus steps its entry: two turns down in the empty
# Combo2(3) give "2", as typed into Combo2(4).
xdotool mousemove --window "$window" "$box_x" "$box3_y"
xdotool click 1
sleep 0.3
xdotool click --repeat 2 --delay 100 5
sleep 0.3
xdotool mousemove --window "$window" "$box_x" "$box4_y"
xdotool click 1
sleep 0.3
xdotool type --window "$window" --delay 20 2
xdotool key --window "$window" Tab
xdotool mousemove --window "$window" 8 8
sleep 0.5
shot stepped
box_crop stepped 224 149 49 wheeled
box_crop stepped 224 176 49 typed
box_crop stepped 224 203 49 untouched
same wheeled typed && ! same wheeled untouched &&
    pass "the wheel over the focused box stepped it to its second entry, 2" ||
    fail "the wheel over the focused Combo2(3) did not step it to 2"
close_and_end 1024x600

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/out.log"
    exit 1
fi
echo "all openbox checks passed"
