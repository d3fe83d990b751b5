# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the tests that run the Windows program under Wine.
# start_wine WORK-DIR: an X server and runtime folder of the test's own (start_xvfb), and a Wine
# prefix of its own in WORK-DIR, made ready before any check starts its clock. Wine's home and
# its prefix are in WORK-DIR, so nothing of the user's is read or changed. The prefix says it
# is Windows 10 (Wine 8 says Windows 7 by default), the oldest Windows Qt 6 runs on;
# set_windows_version changes that.
# stop_wine: ends every Windows process of the prefix, then the X server.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

start_wine() {
    start_xvfb "$1"
    export HOME="$1/home" WINEPREFIX="$1/prefix" WINEARCH=win64 WINEDEBUG=-all
    # No dialogs offering to download Mono or Gecko, and no Linux menu entries for the
    # Start-menu entries the installer makes.
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
    mkdir -p "$HOME"
    local started
    started=$(date +%s%N)
    wineboot --init >"$1/wineboot.log" 2>&1
    # A caret that does not blink: where the keyboard focus is shows in every screenshot.
    wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f \
        >>"$1/wineboot.log" 2>&1
    set_windows_version win10
    echo "Wine prefix made in $(ms_since "$started") ms"
}

# set_windows_version VERSION: the Windows version Wine tells programs, as winecfg sets it
# (win10, win81, win7, ...).
set_windows_version() {
    wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d "$1" /f >/dev/null 2>&1
    wineserver --wait
}

stop_wine() {
    [ -z "${WINEPREFIX:-}" ] || wineserver --kill 2>/dev/null || true
    [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true
}

# Milliseconds since a time from date +%s%N.
ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

# start_windows_program PROGRAM [ARGUMENT...]: starts PROGRAM under Wine (its pid in app,
# its output in $work/out.log) and waits for the window titled Form1 (its id in window); says
# how long the window took. The sourcing test defines work, pass and fail.
start_windows_program() {
    local started
    started=$(date +%s%N)
    wine "$@" >"$work/out.log" 2>&1 &
    app=$!
    window=$(wait_for_form1)
    [ -n "$window" ] || { echo "FAIL: no window titled Form1"; cat "$work/out.log"; exit 1; }
    pass "a window titled Form1 appeared after $(ms_since "$started") ms"
}

# close_with_alt_f4: Alt+F4 as a person presses it; the program ends at once with status 0.
close_with_alt_f4() {
    focus_when_viewable "$window"
    xdotool key --window "$window" alt+F4
    ended_by "Alt+F4"
}
