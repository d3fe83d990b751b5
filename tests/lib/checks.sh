# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the test scripts: pass and fail for each check, and the end of the script.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# finish_checks WHAT [FILE]: exits 0 when every check passed; otherwise with 1, after FILE
# (what the program wrote, say), when there is one.
finish_checks() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed${2:+; $(basename "$2"):}"
        [ -z "${2:-}" ] || cat "$2"
        exit 1
    fi
    echo "all $1 checks passed"
}

# check_client_area: the window's client area is 1320 x 633, read from $window until it settles
# (Wine may map a window at a size of its own first, and the program places its window again
# once the frame is known).
check_client_area() {
    local geometry
    for _ in $(seq 20); do
        geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
        [ "$geometry" = 1320x633 ] && break
        sleep 0.25
    done
    [ "$geometry" = 1320x633 ] && pass "client area $geometry" ||
        fail "client area $geometry, not 1320x633"
}

# ended_within PID SECONDS: waits at most SECONDS for process PID to end; sets status to its exit
# status, or to "hung" (and kills it) when it is still running then.
ended_within() {
    status=hung
    for _ in $(seq $(($2 * 20))); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            status=$?
            return
        fi
        sleep 0.05
    done
    kill -9 "$1" 2>/dev/null
}

# ended_by WHAT: after a close request (WHAT) to the program $app: passes when it ends within 10 s
# with status 0. One still running then is killed, so that the script goes on.
ended_by() {
    ended_within "$app" 10
    app=
    case $status in
        0) pass "$1 ended the program with status 0" ;;
        hung) fail "the program did not end after $1" ;;
        *) fail "exit status $status after $1" ;;
    esac
}

# stop_processes PID...: ends processes a script started, one after the other: a TERM, then a
# KILL to one still running 5 s later (a window manager may hang on its way out), and waits.
stop_processes() {
    local pid
    for pid in "$@"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || continue
        timeout 5 tail --pid="$pid" -f /dev/null || kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
