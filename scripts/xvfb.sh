# Sourced by the scripts that run the program in a real X server.
# start_xvfb WORK-DIR [SCREEN]: starts Xvfb at 96 dpi on a free display (screen 1600x900x24
# unless given), sets DISPLAY and xvfb (its pid),
# gives what runs there a runtime folder of its own in WORK-DIR, and clears what would send Qt
# elsewhere.
start_xvfb() {
    rm -f "$1/display"
    exec 5>"$1/display"
    Xvfb -displayfd 5 -screen 0 "${2:-1600x900x24}" -dpi 96 -nolisten tcp >"$1/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
    exec 5>&-
    export DISPLAY=":$(cat "$1/display")"
    export XDG_RUNTIME_DIR="$1/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# wait_for_form1: the id of the window titled Form1, once it is there (empty after 30 s).
wait_for_form1() { timeout 30 xdotool search --sync --name '^Form1$' 2>/dev/null | head -n 1; }
