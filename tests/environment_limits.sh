#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Limits and faults of the program's surroundings, on the real binary under Xvfb: too little
# memory, too few file descriptors, an 8-bit display, no Chinese font, unusable scale factors,
# a display named on the command line that is not there, and the X server going away while the
# program starts. Each case ends in a working window or in one clear line and a non-zero
# status, within a time limit: never a hang, never a crash.
# Usage: environment_limits.sh PROGRAM CLOSE-WINDOW-TOOL
set -uo pipefail
program=$1
close_window=$2
source "$(dirname "$0")/lib/session.sh"
# Every process a case starts, ended at the end however the script ends.
pids=()
stop_all() { [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null; }
session_at_exit stop_all
source "$(dirname "$0")/../scripts/xvfb.sh"

# refused WHAT PATTERN [ENV...] -- COMMAND...: the program ends within 20 s with status 1 and a
# single line on stderr that matches PATTERN.
refused() {
    local what=$1 pattern=$2
    shift 2
    "$@" >"$work/out.log" 2>"$work/err.log" &
    local app=$!
    pids+=("$app")
    ended_within "$app" 20
    local lines
    lines=$(grep -c . "$work/err.log")
    if [ "$status" = 1 ] && [ "$lines" = 1 ] && grep -q -E "$pattern" "$work/err.log"; then
        pass "$what: status 1, \"$(cat "$work/err.log")\""
    else
        fail "$what: status $status, $lines line(s) on stderr:"
        cat "$work/err.log"
    fi
}

# opens WHAT PATTERN COMMAND...: the window appears and has its size at scale 1, stderr says
# one line that matches PATTERN (no line at all where PATTERN is empty), and a close request
# ends the program with status 0.
opens() {
    local what=$1 pattern=$2
    shift 2
    "$@" >"$work/out.log" 2>"$work/err.log" &
    local app=$!
    pids+=("$app")
    window=$(wait_for_form1)
    if [ -z "$window" ]; then
        fail "$what: no window"
        ended_within "$app" 1
        cat "$work/err.log"
        return
    fi
    check_client_area
    "$close_window" "$window"
    ended_within "$app" 10
    [ "$status" = 0 ] && pass "$what: closed, status 0" || fail "$what: ended with $status"
    if [ -z "$pattern" ]; then
        [ ! -s "$work/err.log" ] || fail "$what: said $(cat "$work/err.log")"
    elif [ "$(grep -c . "$work/err.log")" = 1 ] && grep -q -E "$pattern" "$work/err.log"; then
        pass "$what: said \"$(cat "$work/err.log")\""
    else
        fail "$what: stderr is not one line matching $pattern:"
        cat "$work/err.log"
    fi
}

# under_limit WHAT LIMIT...: the program under ulimit LIMIT either works (window, status 0 on
# close) or ends by itself with status 1 and one line that says what it lacks.
under_limit() {
    local what=$1
    shift
    (ulimit "$@" && exec "$program") >"$work/out.log" 2>"$work/err.log" &
    local app=$!
    pids+=("$app")
    local window=""
    for _ in $(seq 300); do
        kill -0 "$app" 2>/dev/null || break
        window=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.05
    done
    if [ -n "$window" ]; then
        sleep 0.5
        "$close_window" "$window" 2>/dev/null
        ended_within "$app" 10
        if [ "$status" = 0 ]; then
            pass "$what: works, closed with status 0"
        elif [ "$status" = 1 ] && grep -q -E '^doorplate-settings: cannot run: ' "$work/err.log"; then
            # A thread the window needed later could not be made: a clear end all the same.
            pass "$what: window shown, then status 1, \"$(grep '^doorplate-settings' "$work/err.log")\""
        else
            fail "$what: window shown, then $status"
            head -n 5 "$work/err.log"
        fi
        return
    fi
    ended_within "$app" 10
    if [ "$status" = 1 ] && grep -q -E '^doorplate-settings: cannot run: ' "$work/err.log"; then
        pass "$what: status 1, \"$(grep '^doorplate-settings' "$work/err.log")\""
    else
        fail "$what: status $status, no window:"
        head -n 5 "$work/err.log"
    fi
}

unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
start_xvfb "$work"
pids+=("$xvfb")

# Memory: the address space as ulimit -v limits it, in KiB. Where a thread cannot be made Qt
# would wait for it for ever; with too little Qt crashed where it could not say so (every start
# at 105000).
for kib in 200000 150000 105000 100000; do under_limit "ulimit -v $kib" -v "$kib"; done

# File descriptors: GLib would stop with a trap on its first event loop's wake-up.
refused "ulimit -n 12" 'only 12 file descriptors may be open' bash -c "ulimit -n 12 && exec $program"

# A display named on the command line is the one the message names, whatever DISPLAY says.
refused "-display :399" 'the X display :399 could not be reached' "$program" -display :399

# Scale factors that are no scale: drawn at scale 1, with a warning.
for factor in 0 -1 nan garbage; do
    opens "QT_SCALE_FACTOR=$factor" "QT_SCALE_FACTOR=$factor is not a usable scale" \
        env QT_SCALE_FACTOR="$factor" "$program"
done

# No Chinese font: fontconfig offers DejaVu (where it is installed) and nothing else.
mkdir -p "$work/fonts/cache"
cat >"$work/fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$work/fonts/cache</cachedir></fontconfig>
CONF
opens "no Chinese font" 'font AR PL UMing CN is missing .*fonts-arphic-uming.*no installed font has Chinese' \
    env FONTCONFIG_FILE="$work/fonts/fonts.conf" "$program"
opens "the table's font installed" '' "$program"

# An 8-bit display, which Qt cannot paint a window for.
rm -f "$work/display8"
exec 5>"$work/display8"
Xvfb -displayfd 5 -screen 0 1600x900x8 -dpi 96 -nolisten tcp -noreset >"$work/xvfb8.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -s "$work/display8" ] && break; sleep 0.05; done
exec 5>&-
display8=":$(cat "$work/display8")"
refused "8-bit display" "the X display $display8 has 8-bit colour" env DISPLAY="$display8" "$program"

# The X server killed 0 to 100 ms after the program starts, 30 times: whether it went before
# the program reached it, while Qt connected, or under the window, the program ends with status
# 1 and says why.
crashes=0
for start in $(seq 30); do
    start_xvfb "$work"
    pids+=("$xvfb")
    (ulimit -c 0 && exec "$program") >/dev/null 2>"$work/err.log" &
    app=$!
    pids+=("$app")
    sleep "$(printf '0.%03d' $((RANDOM % 101)))"
    kill -9 "$xvfb"
    ended_within "$app" 15
    if [ "$status" != 1 ] || [ ! -s "$work/err.log" ]; then
        fail "X server killed at start $start: status $status, said: $(cat "$work/err.log")"
        crashes=$((crashes + 1))
    fi
    wait "$xvfb" 2>/dev/null
done
[ "$crashes" = 0 ] && pass "X server killed during 30 starts: status 1 and a message every time"

finish_checks "environment limit"
