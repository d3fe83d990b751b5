#!/usr/bin/env bash
# Renders the settings window under Xvfb into docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1400x700x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
build/doorplate-settings &
app=$!
window=$(timeout 30 xdotool search --sync --name '^Form1$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.5
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
