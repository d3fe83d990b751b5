#!/usr/bin/env bash
# Started without a display the program says so in one line and exits with status 1, no abort.
# Usage: no_display.sh PROGRAM
set -uo pipefail
program=$1
failures=0
check() {  # description, then the environment changes for env
    local description=$1
    shift
    local err status
    err=$(mktemp)
    (ulimit -c 0; env "$@" "$program" 2>"$err" >/dev/null)
    status=$?
    lines=$(wc -l <"$err")
    if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q 'cannot open a window' "$err"; then
        echo "ok: $description: $(cat "$err")"
    else
        echo "FAIL: $description: status $status, $lines line(s) on stderr:"
        cat "$err"
        failures=$((failures + 1))
    fi
    rm -f "$err"
}
check "DISPLAY unset" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "unreachable display" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987
exit "$failures"
