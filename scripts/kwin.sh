# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the scripts that run the program on KDE's compositor, KWin, on a virtual output of
# its own (no display, no GPU needed). The session bus is the caller's: KWin's scripts and its
# screenshots are asked for through it.
# start_kwin WORK-DIR WIDTH HEIGHT: starts kwin_wayland on a socket of its own, with a runtime
# folder and a configuration of its own in WORK-DIR; sets WAYLAND_DISPLAY and kwin (its pid),
# and waits until it takes clients and scripts. Qt is sent to Wayland.
# Debian's kwin_wayland carries a file capability (to raise its scheduling priority), which the
# kernel refuses to grant where the process may not have it (as root in a container): a copy,
# which carries none, starts anywhere.
# Where kwin_nested says so, KWin's output is instead a window filling the output of a sway of
# its own (start_sway, which the caller has sourced; its pid in sway, its display in kwin_host),
# whose screenshots (grim) are what the user sees.
start_kwin() {
    local work=$1 width=$2 height=$3 output=(--virtual)
    [ -x "$work/kwin_wayland" ] || cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    kwin_host=""
    if kwin_nested; then
        start_sway "$work" "$width" "$height" 'default_border none' || return 1
        kwin_host=$WAYLAND_DISPLAY output=(--wayland-display "$kwin_host")
    fi
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$work/kwin-config"
    export WAYLAND_DISPLAY="doorplate-kwin-$$-$RANDOM"
    # What a script prints goes to KWin's log, which kwin_frame reads; screenshots are granted
    # to any client of this session bus.
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR XDG_CONFIG_HOME="$work/kwin-config" \
        QT_LOGGING_RULES="kwin_scripting=true" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "$work/kwin_wayland" "${output[@]}" --width "$width" --height "$height" \
        --socket "$WAYLAND_DISPLAY" --no-lockscreen --no-global-shortcuts --no-kactivities \
        >"$work/kwin.log" 2>&1 &
    kwin=$!
    kwin_log=$work/kwin.log kwin_scripts=$work
    for _ in $(seq 200); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] &&
            dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
                org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
        kill -0 "$kwin" 2>/dev/null || break
        sleep 0.05
    done
    if ! kill -0 "$kwin" 2>/dev/null; then
        echo "kwin_wayland did not start:" >&2
        cat "$work/kwin.log" >&2
        return 1
    fi
    export QT_QPA_PLATFORM=wayland
}

# kwin_script JAVASCRIPT: runs a KWin script once, on the window titled Form1 as `form1` (the
# script is not run while there is none); what it prints is in KWin's log, after a line of its
# own name. KWin 5 names a loaded script by its number, KWin 6 under /Scripting.
kwin_script_count=0
kwin_script() {
    local name file id
    kwin_script_count=$((kwin_script_count + 1))
    name="doorplate$kwin_script_count"
    file="$kwin_scripts/$name.js"
    cat >"$file" <<EOF
var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
    var form1 = windows[i];
    if (form1.caption != "Form1") continue;
    print("$name");
    $1
}
EOF
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$file" string:"$name" | awk '/int32/ { print $2 }')
    [ -n "$id" ] || return 1
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
        dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" \
            org.kde.kwin.Script.run >/dev/null 2>&1
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript string:"$name" >/dev/null 2>&1 || true
    kwin_script_printed=$name
}

# kwin_frame: "X Y WIDTH HEIGHT CX CY CW CH" of Form1, its frame and its client area (the
# surface, which has no decorations of its own), in output pixels, as KWin has it; empty while
# there is no such window.
kwin_frame() {
    kwin_script 'var f = form1.frameGeometry, c = form1.bufferGeometry;
    print("frame " + [f.x, f.y, f.width, f.height, c.x, c.y, c.width, c.height].join(" "));' || return 0
    for _ in $(seq 20); do
        local line
        line=$(awk -v name="$kwin_script_printed" 'index($0, name) { found = 1; next }
            found && /frame / { sub(/.*frame /, ""); print; exit }' "$kwin_log")
        [ -n "$line" ] && { echo "$line"; return; }
        sleep 0.05
    done
}

# kwin_nested: succeeds where KWin's virtual output would have no screenshots. KWin's
# screenshot service (org.kde.KWin.ScreenShot2) is an effect, and effects need OpenGL
# compositing: KWin 5.27's virtual output renders OpenGL in software (llvmpipe), while KWin 6's
# has it only on a GPU's render node (/dev/dri/renderD*) and without one composites with
# QPainter, with no such service (KWin 6.3 on Debian 13, measured). Nested in sway, KWin draws
# into a window of sway's, and grim reads sway's output. KWin's major version is its library's
# (kwin_wayland --version needs a display).
kwin_nested() {
    [ -z "$(ls /dev/dri/renderD* 2>/dev/null)" ] || return 1
    local major
    major=$(ldd "$(command -v kwin_wayland)" 2>/dev/null |
        sed -n 's/.*libkwin\.so\.\([0-9]*\).*/\1/p' | head -n 1)
    [ "${major:-0}" -ge 6 ]
}

# kwin_screenshots: succeeds where KWin has its screenshot service, an effect loaded a moment
# after KWin takes clients, and never where KWin composites without OpenGL (see kwin_nested).
kwin_screenshots() {
    local type
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.kde.KWin /org/kde/KWin/ScreenShot2 \
            org.freedesktop.DBus.Introspectable.Introspect 2>/dev/null |
            grep -q org.kde.KWin.ScreenShot2 && return 0
        type=$(dbus-send --session --print-reply --dest=org.kde.KWin /Compositor \
            org.freedesktop.DBus.Properties.Get string:org.kde.kwin.Compositing \
            string:compositingType 2>/dev/null | awk '/string/ { print $3 }')
        case $type in '"gl2"' | '"gles"' | '') sleep 0.1 ;; *) return 1 ;; esac
    done
    return 1
}

# kwin_close: KWin's own close of Form1, as its title bar's close button asks.
kwin_close() { kwin_script 'form1.closeWindow();'; }
