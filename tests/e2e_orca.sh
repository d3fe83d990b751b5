#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Orca, the screen reader, reads the real program as a blind user hears it: Orca's speech goes
# through a speech-dispatcher of the test's own whose output module appends each utterance to a
# file, keys come from outside with xdotool, and after each key the test waits for the
# utterances that key must bring, in their order.
# Usage: e2e_orca.sh PROGRAM PROBE
set -euo pipefail

program=$1
probe=$2
source "$(dirname "$0")/lib/session.sh"
session_stops app speechd launcher xvfb
# Orca starts only where no other Orca of the same user runs, on any display: the test's own is
# waited for at the end, so that the next run finds it gone, and a user's own screen reader
# makes the test a skipped one (status 77), neither passed nor failed.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: an Orca of this user is running (pid $(pgrep -u "$(id -u)" -x orca | head -n 1))"
    exit 77
fi
stop_orca() { stop_processes "${orca:-}"; }
session_at_exit stop_orca
session_log "$work/out.log"
speech=$work/speech.txt
source "$(dirname "$0")/../scripts/xvfb.sh"
source "$(dirname "$0")/lib/accessibility_bus.sh"
start_xvfb "$work"
# Nothing of the machine's or the user's settings: Orca's preferences, GSettings and the
# speech server's configuration are all the test's own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$work/orca" "$work/speechd/modules" "$work/speechd-log"
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# A speech server whose one voice writes what it is given, a line an utterance. Its sound
# device is ALSA's null one: the generic module opens one even though it plays nothing.
: >"$speech"
export SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speechd.sock
cat >"$work/speechd/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "$XDG_RUNTIME_DIR/speechd.sock"
LogDir "$work/speechd-log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
DefaultLanguage "en"
CONF
cat >"$work/speechd/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $speech"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "c" "en" "utf-8"
AddVoice "en" "MALE1" "file"
CONF
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
    --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
speechd=$!
# Up to 30 s: Speech Dispatcher 0.12 (Debian 13) once took more than 5 s to open its socket
# beside the rest of the suite.
for _ in $(seq 600); do
    [ -S "$XDG_RUNTIME_DIR/speechd.sock" ] && break
    kill -0 "$speechd" 2>/dev/null || break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/speechd.sock" ] || { cat "$work/speechd.out"; fail "no speech server"; exit 1; }

# The accessibility bus, on, before the program: Orca then finds the window in the focus when
# it starts. (That the program also joins a bus that comes later, e2e_atspi checks.)
start_accessibility_bus --launch-immediately
screen_reader_on

"$program" >"$work/out.log" 2>&1 &
app=$!
window=$(wait_for_form1)
[ -n "$window" ] || { fail "no window titled Form1"; exit 1; }
/usr/bin/python3 "$probe" wait 10 || { fail "the program is not on the accessibility bus"; exit 1; }
xdotool windowfocus --sync "$window"

# said_within TICKS UTTERANCE...: waits up to TICKS times 50 ms for the utterances, in this order
# (others may come between them, such as the keys' echo), among those since the last key.
mark=0
said_within() {
    local ticks=$1
    shift
    for _ in $(seq "$ticks"); do
        tail -n "+$((mark + 1))" "$speech" | awk -v want="$(printf '%s\n' "$@")" '
            BEGIN { n = split(want, w, "\n"); i = 1 }
            i <= n && $0 == w[i] { i++ }
            END { exit i <= n }' && return 0
        sleep 0.05
    done
    return 1
}
# heard WHAT UTTERANCE...: the utterances came within 10 s (wait_for times 50 ms).
heard() {
    local what=$1
    shift
    if said_within "${wait_for:-200}" "$@"; then
        pass "$what: $(printf '"%s" ' "$@")"
        return 0
    fi
    fail "$what: not $(printf '"%s" ' "$@")"
    echo "  heard since the key:"
    tail -n "+$((mark + 1))" "$speech" | sed 's/^/    /'
}
press() {
    mark=$(wc -l <"$speech")
    xdotool key --clearmodifiers "$@"
}
typed() {
    mark=$(wc -l <"$speech")
    xdotool type --delay 100 "$1"
}

# Orca's defaults, but for its "speak object's position" preference, so that an opened list's
# entry comes with its place in the list.
cat >"$work/orca/user-settings.conf" <<'PREFS'
{"general": {"enablePositionSpeaking": true, "profile": ["Default", "default"],
             "activeProfile": ["Default", "default"], "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"], "enablePositionSpeaking": true}},
 "pronunciations": {}, "keybindings": {}}
PREFS
# What this Orca says of a box that gets the focus, and of an opened list. Orca 43 (Debian 12)
# says the box, then its value; Orca 48 (Debian 13) says the value after the role, and then the
# box's place among the table's cells, which heard lets pass as it lets the keys' echo pass.
orca_major=$(orca --version 2>/dev/null | grep -o '[0-9]\+' | head -n 1)
box() {  # PLACE [VALUE]
    if [ "$orca_major" -ge 48 ]; then
        echo "$1 editable combo box${2:+ $2}."
    else
        echo "$1 editable combo box."
        [ -z "${2:-}" ] || echo "$2."
    fi
}
list() { [ "$orca_major" -ge 48 ] && echo "List with $1 items" || echo "List with $1 items."; }
# Orca 43 says the table around the first box when it starts; Orca 48 goes to the box.
table=("设置." "table with 17 rows 16 columns")
[ "$orca_major" -lt 48 ] || table=()
# typed_echo KEYS...: the echo of typed keys, where it can be heard. With Orca 48 the speech
# server's generic module writes a typed character as bytes that are no text, so there the
# typed value is checked where Orca says it as the box's value.
typed_echo() {  # WHAT KEY...
    local what=$1
    shift
    [ "$orca_major" -ge 48 ] || heard "$what" "$@"
}

orca --user-prefs "$work/orca" >"$work/orca.out" 2>&1 &
orca=$!
wait_for=400 heard "Orca $orca_major starts" "Screen reader on." "Form1." "${table[@]}" \
    "$(box "上电 控制指令")"
# Orca says the focused box before it has set up all its keys and listeners: Orca 48 let a
# Tab sent then pass unheard in 2 runs of 5. It is ready once it answers its own Where Am I
# (KP_Enter, which it keeps from the program).
for _ in $(seq 20); do
    press KP_Enter
    said_within 20 "$(box "上电 控制指令")" && break
done

press Tab
heard "Tab" "$(box "上电 状态步数")"
press shift+Tab
heard "Shift+Tab" "$(box "上电 控制指令")"
# A value typed, and the box still named by its place when the focus comes back.
typed 3
typed_echo "3 typed" "3 "
press Tab
heard "Tab" "$(box "上电 状态步数")"
press shift+Tab
heard "Shift+Tab back to the box holding 3" "$(box "上电 控制指令" 3)"
# Orca's Where Am I (KP_Enter in the desktop layout).
press KP_Enter
heard "Where Am I" "$(box "上电 控制指令" 3)"

# An entry picked from a list.
press Tab
heard "Tab" "$(box "上电 状态步数")"
press alt+Down
heard "Alt+Down" "$(list 4)"
press Down
heard "Down" "2." "2 of 4."
press Return
heard "Return picks it" "$(box "上电 状态步数" 2)"

# A list opened on a box whose text is one of its entries starts at that entry.
press shift+Tab
heard "Shift+Tab" "$(box "上电 控制指令" 3)"
typed 03
typed_echo "03 typed over the selected 3" "0 " "3 "
press alt+Down
# Orca 48 goes straight to the entry of a long list now and then (once in some ten runs under
# load), without saying the list first: the entry it starts at is what is checked here, the list
# itself is heard above.
heard "Alt+Down on 03" "03." "4 of 256."
press Down
heard "Down" "04." "5 of 256."
press Escape
heard "Escape leaves the value as it was" "$(box "上电 控制指令" 03)"

# A colour column: the state's number and the colour, whatever the keys passed on the way.
press Tab Tab Tab Tab
heard "four Tabs" "$(box "上电 状态1 R")"
press shift+Tab
heard "Shift+Tab" "$(box "上电 蜂鸣器")"

finish_checks "Orca" "$speech"
