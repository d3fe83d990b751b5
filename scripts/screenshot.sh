#!/usr/bin/env bash
# Renders the settings window under Xvfb into docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/xvfb.sh
start_xvfb "$work"
build/doorplate-settings &
app=$!
window=$(wait_for_form1)
xdotool windowfocus --sync "$window"
sleep 0.5
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
