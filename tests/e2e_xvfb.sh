#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Drives the real program in a real X server, as a person would: keys from outside, screenshots
# read at exact pixels, the window closed as a window manager closes it.
# Usage: e2e_xvfb.sh PROGRAM CLOSE-WINDOW-TOOL
set -euo pipefail

program=$1
close_window=$2

source "$(dirname "$0")/lib/session.sh"
session_stops app xvfb
session_log "$work/out.log"
source "$(dirname "$0")/../scripts/xvfb.sh"
source "$(dirname "$0")/lib/table_pixels.sh"
start_xvfb "$work"

"$program" >"$work/out.log" 2>&1 &
app=$!
window=$(wait_for_form1)
[ -n "$window" ] || { echo "FAIL: no window titled Form1"; exit 1; }
pass "a window titled Form1 appeared"

check_client_area

xdotool windowfocus --sync "$window"
sleep 0.5

shot() { import -window "$window" "$work/$1.png"; }
pixel() { pixel_colour "$work/$1.png" "$2" "$3"; }
# A box's edit area, cropped out of a screenshot: X Y W H in window pixels.
crop() { convert "$work/$1.png" -crop "$4x$5+$2+$3" +repage "$work/$6.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = "0" ]; }

# The table's lines, indicators and captions, each at its pixels.
shot frame
check_table_pixels "$work/frame.png"

# An edit field cropped out of a screenshot: SHOT LEFT TOP WIDTH NAME (frame pixels of the box).
box_crop() {
    crop "$1" $((frame_x + $2 + 3)) $((frame_y + $3 + 3)) $(($4 - 22)) 16 "$5"
}
# A whole box with its frame, where the style marks the focus (the caret, which blinks, does
# not decide anything here: the frame differs either way).
whole_box() { crop "$1" $((frame_x + $2)) $((frame_y + $3)) "$4" 22 "$5"; }

# Focus: Combo1 of row 0 holds it (its box looks unlike the equal, empty Combo2 beside it)...
for _ in $(seq 20); do
    shot focus
    whole_box focus 136 53 49 combo1_focused
    whole_box focus 208 53 49 combo2_unfocused
    ! same combo1_focused combo2_unfocused && break
    sleep 0.25
done
! same combo1_focused combo2_unfocused && pass "Combo1(0) shows the focus" ||
    fail "no box shows the focus after the window got it"
# ...and Tab moves it to Combo2 of row 0: the two boxes trade looks.
xdotool key --window "$window" Tab
sleep 0.5
shot after_tab
whole_box after_tab 136 53 49 combo1_after
whole_box after_tab 208 53 49 combo2_after
same combo1_after combo2_unfocused && ! same combo2_after combo2_unfocused &&
    pass "Tab moved the focus from Combo1(0) to Combo2(0)" || fail "Tab did not move the focus"

# 92 more Tabs reach the process-time box of row 5, Combo3(5), at 277,187 in the frame.
xdotool key --window "$window" --delay 5 --repeat 92 Tab
sleep 0.5
shot empty
box_crop empty 277 187 65 combo3_5_empty
# Open its list (which highlights the first entry), go down to the 21st, "1.05S", pick it and
# leave the box.
xdotool key --window "$window" alt+Down
sleep 0.5
xdotool key --window "$window" --delay 10 --repeat 20 Down
xdotool key --window "$window" Return
sleep 0.5
xdotool key --window "$window" Tab
sleep 0.5
shot picked
box_crop picked 277 187 65 combo3_5_picked
! same combo3_5_empty combo3_5_picked && pass "an entry was picked in Combo3(5)" ||
    fail "nothing was picked in Combo3(5)"

# Type "1.05S" into Combo3(6), 15 Tabs on (Combo1(5), then row 6 from Combo16 leftwards):
# a box of the same size shows exactly the picked text.
xdotool key --window "$window" --delay 5 --repeat 15 Tab
xdotool type --window "$window" --delay 20 '1.05S'
xdotool key --window "$window" Tab
sleep 0.5
shot typed
box_crop typed 277 213 65 combo3_6_typed
same combo3_5_picked combo3_6_typed && pass "picked 1.05S in Combo3(5) looks exactly like typed 1.05S" ||
    fail "Combo3(5) does not show the typed text 1.05S (or typing did not reach Combo3(6))"

# Colour boxes of row 6: "25" typed into Combo5(6), the entry "25" picked in Combo6(6),
# the entry "255" picked in Combo7(6). Shift+Tab walks row 6 rightwards.
xdotool key --window "$window" shift+Tab shift+Tab shift+Tab
xdotool type --window "$window" --delay 20 '25'
xdotool key --window "$window" Return Tab shift+Tab shift+Tab
xdotool key --window "$window" --delay 5 --repeat 26 Down
xdotool key --window "$window" shift+Tab
xdotool key --window "$window" --delay 2 --repeat 256 Down
xdotool key --window "$window" shift+Tab
sleep 0.5
shot colours
box_crop colours 450 213 47 typed25
box_crop colours 511 213 47 picked25
box_crop colours 573 213 47 picked255
same typed25 picked25 && pass "typed 25 stays 25" || fail "typed 25 does not look like the entry 25"
! same typed25 picked255 && pass "typed 25 is not completed to 255" || fail "typed 25 looks like 255"

# The indicators stay red at their centres: Shape1(6) at 416,213, 17 pixels square.
value=$(pixel colours $((frame_x + 416 + 8)) $((frame_y + 213 + 8)))
[ "$value" = FF0000 ] && pass "Shape1(6) is red" || fail "Shape1(6) is $value"

# The mouse: a click into Combo3(10), which nothing has reached yet, at 277,320 in the frame,
# then "1.05S" typed and the box left; the pointer moves off so that nothing is hovered.
xdotool mousemove --window "$window" $((frame_x + 277 + 20)) $((frame_y + 320 + 11))
sleep 0.3
xdotool click 1
sleep 0.3
xdotool type --window "$window" --delay 20 '1.05S'
xdotool key --window "$window" Tab
xdotool mousemove --window "$window" 5 5
sleep 0.5
shot clicked
box_crop clicked 277 320 65 combo3_10_clicked
same combo3_5_picked combo3_10_clicked && pass "clicked into Combo3(10) and typed 1.05S there" ||
    fail "a click and 1.05S typed did not show in Combo3(10)"

# Closing the window ends the program at once with status 0.
"$close_window" "$window"
ended_by "the close request"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; program output:"
    cat "$work/out.log"
    exit 1
fi
echo "all end-to-end checks passed"
