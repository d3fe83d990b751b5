#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The table and its fonts agree whatever a desktop sets: at a font DPI of 144 (Xft.dpi, as KDE
# and Xfce set 150 %) with Qt's scaling off, and with each of Qt's rounding policies for the
# scale, the window's client area is the table at the scale Qt chose, every caption's pixels lie
# inside its label, and every label is pixel for pixel that of the same scale set by
# QT_SCALE_FACTOR at 96 dpi: no caption larger, smaller or cut.
# Usage: e2e_font_dpi.sh PROGRAM CLOSE-WINDOW-TOOL
set -euo pipefail

program=$1
close_window=$2

source "$(dirname "$0")/lib/session.sh"
session_stops app xvfb
source "$(dirname "$0")/../scripts/xvfb.sh"
source "$(dirname "$0")/lib/table_pixels.sh"

# Large enough for the window at a scale of 2.
start_xvfb "$work" 2800x1400

# NAME SCALE ENVIRONMENT...: the program with that environment, its table at SCALE.
at_font_dpi() {
    local name=$1 scale=$2 expected geometry
    shift 2
    env "$@" "$program" >"$work/out.log" 2>&1 &
    app=$!
    window=$(wait_for_form1)
    [ -n "$window" ] || { fail "$name: no window titled Form1"; return; }
    expected=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1320 * s + 0.5, 633 * s + 0.5 }')
    for _ in $(seq 20); do
        geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
        [ "$geometry" = "$expected" ] && break
        sleep 0.25
    done
    [ "$geometry" = "$expected" ] && pass "$name: client area $geometry, the table at scale $scale" ||
        fail "$name: client area $geometry, not $expected (the table at scale $scale)"
    sleep 0.5
    import -window "$window" "$work/$name.png"
    [ -z "${reference:-}" ] && check_table_text "$name" "$scale"
    close_program "$name"
}

# NAME SCALE: the captions of a screenshot, in their labels and as at 96 dpi.
check_table_text() {
    local name=$1 scale=$2
    echo "$name, every caption:"
    caption_scale=$scale caption_reference="$work/reference-$scale.png" check_captions "$work/$name.png"
}

close_program() {
    "$close_window" "$window"
    ended_by "$name: the close request"
}

# The same scales at 96 dpi, set by QT_SCALE_FACTOR.
echo "Xft.dpi: 96" | xrdb -nocpp -merge
reference=1
for scale in 1 1.5 2; do at_font_dpi "reference-$scale" "$scale" QT_SCALE_FACTOR="$scale"; done
reference=
echo "Xft.dpi: 144" | xrdb -nocpp -merge

at_font_dpi no-qt-scaling 1 QT_ENABLE_HIGHDPI_SCALING=0
at_font_dpi PassThrough 1.5 QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough
at_font_dpi Round 2 QT_SCALE_FACTOR_ROUNDING_POLICY=Round
at_font_dpi Ceil 2 QT_SCALE_FACTOR_ROUNDING_POLICY=Ceil
at_font_dpi Floor 1 QT_SCALE_FACTOR_ROUNDING_POLICY=Floor
at_font_dpi RoundPreferFloor 1 QT_SCALE_FACTOR_ROUNDING_POLICY=RoundPreferFloor

finish_checks "font DPI" "$work/out.log"
