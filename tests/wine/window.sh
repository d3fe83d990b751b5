#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The Windows program of the portable zip under Wine, driven from outside as a person would: the
# window, its table at the pixels the Linux build has, Tab through the boxes in the table's
# order, typed text that stays as typed, and Alt+F4.
# Usage: window.sh ZIP
set -euo pipefail
zip=$1

source "$(dirname "$0")/../lib/session.sh"
session_at_exit stop_wine
source "$(dirname "$0")/wine_session.sh"
source "$(dirname "$0")/../lib/table_pixels.sh"

start_wine "$work"
unzip -q "$zip" -d "$work/zip"
start_windows_program "$(find "$work/zip" -name doorplate-settings.exe)"

check_client_area

# The pointer off the window, so that the style shows no box as hovered.
xdotool mousemove 0 0
focus_when_viewable "$window"
sleep 0.5
shot() { import -window "$window" "$work/$1.png"; }
shot table
check_table_pixels "$work/table.png"

# A box's picture in a screenshot: SHOT NAME LEFT TOP WIDTH (frame pixels), with its frame,
# where the style shows the focus; or only its edit field, where the text is.
whole_box() { convert "$work/$1.png" -crop "$5x22+$((frame_x + $3))+$((frame_y + $4))" +repage "$work/$2.png"; }
edit_field() {
    convert "$work/$1.png" -crop "$(($5 - 22))x16+$((frame_x + $3 + 3))+$((frame_y + $4 + 3))" \
        +repage "$work/$2.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = "0" ]; }

# The boxes the focus passes, by name: left, top and width in frame pixels. Row 2 is never
# reached: its box in the same column shows how a box without the focus looks.
declare -A boxes=(
    ["Combo1(0)"]="136 53 49" ["Combo2(0)"]="208 53 49" ["Combo16(0)"]="1217 53 47"
    ["Combo1(1)"]="136 80 49" ["Combo16(1)"]="1217 80 47" ["Combo15(1)"]="1159 80 47"
    ["Combo14(1)"]="1096 80 47" ["Combo13(1)"]="1000 80 47")
row2_top=107
has_focus() {  # SHOT NAME
    local box
    read -ra box <<<"${boxes[$2]}"
    whole_box "$1" "$2" "${box[0]}" "${box[1]}" "${box[2]}"
    whole_box "$1" "$2-unfocused" "${box[0]}" "$row2_top" "${box[2]}"
    ! same "$2" "$2-unfocused"
}
# SHOT FOCUSED [UNFOCUSED...]: the focus is on FOCUSED, and on none of the others.
check_focus() {
    local shot=$1 focused=$2 name
    shift 2
    has_focus "$shot" "$focused" && pass "$focused holds the focus" ||
        fail "$focused does not hold the focus"
    for name in "$@"; do
        ! has_focus "$shot" "$name" || fail "$name still shows the focus"
    done
}

# press COUNT KEY: the key COUNT times, one at a time, each given time to arrive. Sent back to
# back, 26 of them now and then picked another entry than the 26th on a loaded machine.
press() {
    for _ in $(seq "$1"); do
        xdotool key --window "$window" "$2"
        sleep 0.03
    done
}

# Combo1 of row 0 has the focus when the window opens (the style may draw it a moment later).
for _ in $(seq 20); do
    shot focus0
    has_focus focus0 "Combo1(0)" && break
    sleep 0.25
done
check_focus focus0 "Combo1(0)" "Combo2(0)"
# Tab walks row 0 from left to right...
xdotool key --window "$window" Tab
sleep 0.5
shot focus1
check_focus focus1 "Combo2(0)" "Combo1(0)"
press 14 Tab
sleep 0.5
shot focus15
check_focus focus15 "Combo16(0)" "Combo2(0)"
# In the Windows style too, a box that has never been used (Combo2(0) when the window opened)
# looks exactly like the same box once its combo box has had the focus and lost it.
read -ra box <<<"${boxes["Combo2(0)"]}"
whole_box table "Combo2(0)-never-used" "${box[@]}"
whole_box focus15 "Combo2(0)-used" "${box[@]}"
same "Combo2(0)-never-used" "Combo2(0)-used" &&
    pass "Combo2(0) looks the same before its first use and after it" ||
    fail "Combo2(0) looks different before its first use and after it"
# ...then row 1 from right to left.
xdotool key --window "$window" Tab
sleep 0.5
shot focus16
check_focus focus16 "Combo16(1)" "Combo16(0)" "Combo1(1)"
xdotool key --window "$window" Tab
sleep 0.5
shot focus17
check_focus focus17 "Combo15(1)" "Combo16(1)"

# "25" typed into Combo15(1), the entry "25" picked in Combo14(1) and "255" in Combo13(1), each
# box left with Tab: the typed text is exactly the entry of the same text, not completed.
xdotool type --window "$window" --delay 20 '25'
xdotool key --window "$window" Tab
press 26 Down
xdotool key --window "$window" Tab
xdotool key --window "$window" --delay 2 --repeat 256 Down
xdotool key --window "$window" Tab
sleep 0.5
shot typed
for name in "Combo15(1)" "Combo14(1)" "Combo13(1)"; do
    read -ra box <<<"${boxes[$name]}"
    edit_field typed "$name-text" "${box[@]}"
done
same "Combo15(1)-text" "Combo14(1)-text" && pass "typed 25 looks exactly like the entry 25" ||
    fail "typed 25 does not look like the entry 25"
! same "Combo15(1)-text" "Combo13(1)-text" && pass "typed 25 is not completed to 255" ||
    fail "typed 25 looks like 255"

close_with_alt_f4

finish_checks "Wine window" "$work/out.log"
