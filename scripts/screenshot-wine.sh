#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Renders the Windows program's window under Wine into docs/screenshot-wine.png, from the
# portable zip that scripts/build-windows.sh makes (run that first).
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(find build-windows/packages -maxdepth 1 -name '*.zip' | head -n 1)
[ -n "$zip" ] || { echo "no zip in build-windows/packages: run scripts/build-windows.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"' EXIT
pass() { echo "$*"; }
fail() { echo "$*" >&2; }
source tests/wine/wine_session.sh
start_wine "$work"
unzip -q "$zip" -d "$work/zip"
start_windows_program "$(find "$work/zip" -name doorplate-settings.exe)"
xdotool mousemove 0 0
xdotool windowfocus --sync "$window"
sleep 0.5
import -window "$window" docs/screenshot-wine.png
echo "wrote docs/screenshot-wine.png"
