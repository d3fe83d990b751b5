#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Started without a display the program says so in one line and exits with status 1, no abort.
# Usage: no_display.sh PROGRAM
set -uo pipefail
program=$1
source "$(dirname "$0")/lib/session.sh"
runtime=$work
check() {  # description, what the line names, then the environment changes for env
    local description=$1 names=$2
    shift 2
    local err status
    err=$work/err.log
    (ulimit -c 0; env "$@" "$program" 2>"$err" >/dev/null)
    status=$?
    lines=$(wc -l <"$err")
    if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q "cannot open a window: .*$names" "$err"; then
        pass "$description: $(cat "$err")"
    else
        fail "$description: status $status, $lines line(s) on stderr:"
        cat "$err"
    fi
}
check "DISPLAY unset" "no display" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "unreachable display" "the X display :987 could not" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    DISPLAY=:987
# Wayland asked for, its display not there (the runtime folder is, so that only the line is said).
check "unreachable Wayland display" "the Wayland display doorplate-nowhere could not" \
    -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=doorplate-nowhere XDG_RUNTIME_DIR="$runtime"
check "neither Wayland nor X reachable" \
    "neither the Wayland display doorplate-nowhere nor the X display :987 could be reached" \
    -u QT_QPA_PLATFORM WAYLAND_DISPLAY=doorplate-nowhere DISPLAY=:987 XDG_RUNTIME_DIR="$runtime"
finish_checks "no-display"
