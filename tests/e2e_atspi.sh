#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Reads the real program over AT-SPI as a screen reader does, with an accessibility bus of its
# own that starts only after the program, as when a screen reader is turned on later: values
# typed from outside with xdotool, then every box's name, the table and its headers, and what
# an opened list says.
# Usage: e2e_atspi.sh PROGRAM PROBE
set -euo pipefail

program=$1
probe=$2

source "$(dirname "$0")/lib/session.sh"
session_stops app launcher xvfb
session_log "$work/out.log"
# Debian's Python, which has pyatspi, whatever python3 comes first on the PATH, reads the tree.
source "$(dirname "$0")/../scripts/xvfb.sh"
source "$(dirname "$0")/lib/accessibility_bus.sh"
start_xvfb "$work"
# Nothing of the machine's or the user's settings: the bus launcher reads GSettings.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME"
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON

"$program" >"$work/out.log" 2>&1 &
app=$!
window=$(wait_for_form1)
[ -n "$window" ] || { echo "FAIL: no window titled Form1"; exit 1; }
pass "a window titled Form1 appeared"

# The accessibility bus comes after the program, off; then a screen reader turns it on, as Orca
# does once it has started the bus.
start_accessibility_bus --a11y=0
sleep 1
screen_reader_on
if /usr/bin/python3 "$probe" wait 10; then
    pass "the program joined the accessibility bus that came after it"
else
    fail "the program is not on the accessibility bus 10 s after it came"
    finish_checks "AT-SPI" "$work/out.log"
fi

xdotool windowfocus --sync "$window"
sleep 0.5
focused() { /usr/bin/python3 "$probe" focused; }
expect_focus() {
    local now
    now=$(focused)
    [ "$now" = "$1" ] && pass "focus: $1" || fail "focus: '$now', not '$1'"
}

expect_focus "combo box|上电 控制指令|"
# Typed into the first box, picked in the second, typed again two states further.
xdotool type --delay 50 "3"
xdotool key --delay 100 Tab
xdotool key --delay 100 Down
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab
xdotool type --delay 50 "3"
sleep 0.5
expect_focus "combo box|上电 状态2 R|3"
xdotool key --delay 100 Shift+Tab
expect_focus "combo box|上电 状态1 B|"

/usr/bin/python3 "$probe" tree "0,0=3" "0,1=1" "0,7=3" "0,6=" "16,15=" ||
    failures=$((failures + 1))

# Opening a list says the entry the box holds.
xdotool key --delay 100 Tab
xdotool key alt+Down
sleep 0.5
expect_focus "list item|3|None"
xdotool key Escape
sleep 0.3
expect_focus "combo box|上电 状态2 R|3"

finish_checks "AT-SPI" "$work/out.log"
