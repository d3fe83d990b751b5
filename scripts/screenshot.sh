#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Renders the settings window under Xvfb into docs/screenshot.png, or at a display scale into
# docs/screenshot-PERCENT.png (scripts/screenshot.sh 1.5 writes docs/screenshot-150.png).
# Usage: screenshot.sh [SCALE]
set -euo pipefail
cd "$(dirname "$0")/.."
scale=${1:-1}
percent=$(awk -v s="$scale" 'BEGIN { printf "%d", s * 100 + 0.5 }')
output=docs/screenshot.png
[ "$percent" = 100 ] || output=docs/screenshot-$percent.png
scripts/install-deps.sh test
scripts/build.sh
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/xvfb.sh
# Room for the whole window at 200 %; the pointer off it, so that it hovers over no box.
start_xvfb "$work" 2800x1400
xdotool mousemove 0 0
QT_SCALE_FACTOR=$scale build/doorplate-settings &
app=$!
window=$(wait_for_form1)
xdotool windowfocus --sync "$window"
# The focused box's caret blinks, shown for the first half of each second and hidden for the
# second: the picture is taken in the middle of the first time it is hidden, not at the edge.
sleep 0.75
import -window "$window" "$output"
echo "wrote $output"
