#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Faults of the program's environment, on the real binary under Xvfb: no CJK font, the window
# closed the moment it appears, the end by a signal, the X server killed under an open window;
# and a trace of every file it writes and every socket it opens.
# Usage: environment_faults.sh PROGRAM CLOSE-WINDOW-TOOL
set -uo pipefail
program=$1
close_window=$2
source "$(dirname "$0")/lib/session.sh"
# Every process a case starts, ended at the end however the script ends.
pids=()
stop_all() { [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null; }
session_at_exit stop_all

source "$(dirname "$0")/../scripts/xvfb.sh"
start_server() {
    start_xvfb "$work"
    pids+=("$xvfb")
}
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
start_server

# No CJK font at all: an empty fontconfig configuration.
mkdir -p "$work/nofonts/cache"
cat >"$work/nofonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/nofonts/cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE="$work/nofonts/fonts.conf" "$program" >"$work/nofonts.log" 2>&1 &
app=$!
pids+=("$app")
window=$(wait_for_form1)
if [ -n "$window" ]; then
    pass "starts and shows its window with no font installed"
    "$close_window" "$window"
    ended_within "$app" 10
    [ "$status" = 0 ] && pass "...and ends with status 0" || fail "no-font run ended with $status"
else
    fail "no window without fonts"
    cat "$work/nofonts.log"
fi

# Closed the moment its window appears.
"$program" >/dev/null 2>&1 &
app=$!
pids+=("$app")
window=$(wait_for_form1)
"$close_window" "$window"
ended_within "$app" 10
[ "$status" = 0 ] && pass "closed at once: ends with status 0" || fail "closed at once: $status"

# Ended by a signal (a session's end, kill, Ctrl+C in a terminal): the window closes as a close
# request closes it, and the program ends with status 0 and no core. The signals start out as a
# terminal or a session leaves them, not ignored as bash leaves SIGINT for what it starts in the
# background.
for signal in TERM INT HUP; do
    (ulimit -c 0; exec env --default-signal=TERM,INT,HUP "$program") >"$work/signal.log" 2>&1 &
    app=$!
    pids+=("$app")
    window=$(wait_for_form1)
    [ -n "$window" ] || fail "SIG$signal: no window to end"
    kill -s "$signal" "$app"
    ended_within "$app" 10
    [ "$status" = 0 ] && pass "SIG$signal: the window closed and the program ended with status 0" ||
        fail "SIG$signal: ended with $status"
done
# Started with SIGHUP ignored (nohup), it keeps running through a hang-up.
env --ignore-signal=HUP "$program" >/dev/null 2>&1 &
app=$!
pids+=("$app")
window=$(wait_for_form1)
kill -s HUP "$app"
sleep 1
kill -0 "$app" 2>/dev/null && pass "SIGHUP ignored from the start stays ignored" ||
    fail "SIGHUP ended a program started with it ignored"
"$close_window" "$window"
ended_within "$app" 10

# The X server killed under the open window: the program ends, it does not hang.
"$program" >"$work/killed.log" 2>&1 &
app=$!
pids+=("$app")
window=$(wait_for_form1)
[ -n "$window" ] || fail "no window before killing the X server"
kill -9 "$xvfb"
ended_within "$app" 15
if [ "$status" != hung ]; then
    pass "X server killed: the program ended (status $status)"
else
    fail "X server killed: the program hangs"
fi
grep -q 'core dumped' "$work/killed.log" && fail "X server killed: core dump"
start_server

# Everything it opens for writing and every socket, from start through a few keys to close.
strace -f -qq -e trace=open,openat,creat,socket,connect -o "$work/trace" "$program" >/dev/null 2>&1 &
traced=$!
pids+=("$traced")
window=$(wait_for_form1)
xdotool windowfocus --sync "$window"
xdotool key --window "$window" Tab Tab 2 5 Return shift+Tab
sleep 0.3
"$close_window" "$window"
ended_within "$traced" 20
[ "$status" = 0 ] && pass "traced run ends with status 0" || fail "traced run: $status"

grep -q 'connect(' "$work/trace" || fail "the trace saw no connection at all"
home=${HOME:-/root}
written=$(grep -E 'open(at)?\(|creat\(' "$work/trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(' |
    grep -v -E '= -1 ' |
    grep -v -F -e "\"$XDG_RUNTIME_DIR/" -e '"/dev/null"' -e "\"$home/.cache/fontconfig/" \
        -e '"/var/cache/fontconfig/' || true)
[ -z "$written" ] && pass "writes no file outside the Qt runtime folder and fontconfig's cache" ||
    fail "opened for writing: $written"
inet=$(grep -E 'socket\((AF_INET|AF_INET6|PF_INET)' "$work/trace" || true)
[ -z "$inet" ] && pass "opens no AF_INET or AF_INET6 socket" || fail "network sockets: $inet"
# Local sockets: the display's, the D-Bus session bus's, and glibc's name-service cache,
# which it asks for the user's account entry.
display_socket="/tmp/.X11-unix/X${DISPLAY#:}"
bus_socket=${DBUS_SESSION_BUS_ADDRESS:-}
bus_socket=${bus_socket#unix:path=}
bus_socket=${bus_socket#unix:abstract=}
bus_socket=${bus_socket%%,*}
other=$(grep -E 'connect\(' "$work/trace" | grep -o 'sun_path=@\?"[^"]*"' | sed 's/sun_path=@\?//' |
    tr -d '"' | sort -u | grep -v -x -F -e "$display_socket" -e "${bus_socket:-/nonexistent}" \
        -e /var/run/nscd/socket || true)
[ -z "$other" ] && pass "connects only to the display and the session bus" ||
    fail "connects to: $other"
grep -q -E 'connect\(.*AF_INET' "$work/trace" && fail "connects over the network"

exit "$failures"
