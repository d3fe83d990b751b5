# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the tests that read the program as a screen reader does.
# start_accessibility_bus LAUNCHER-OPTION...: starts the accessibility bus's launcher on the
# session bus (its pid in launcher, its output in $work/launcher.log) and waits until it owns
# org.a11y.Bus.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher "$@" >"$work/launcher.log" 2>&1 &
    launcher=$!
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true' && return 0
        sleep 0.05
    done
}

# screen_reader_on: turns accessibility on, as a screen reader does once the bus runs.
screen_reader_on() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null
}
