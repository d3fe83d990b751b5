# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by bench/run: instructions from exec to the first painted frame, counted by callgrind
# (user space, every thread). The program runs unchanged: callgrind writes its counts so far the
# moment the first repaint has been flushed to the window (QWidgetRepaintManager::flush), and
# time_to_window then sees the frame on screen and closes the window as a window manager does.
# Needs an X server without a window manager on $DISPLAY.

# first_frame_profile PROGRAM OUT: runs PROGRAM under callgrind; OUT is the profile to the first
# frame.
first_frame_profile() {
    local run=$2.run
    dbus-run-session -- build/time_to_window 1088 504 /usr/bin/valgrind -q --tool=callgrind \
        --dump-after='QWidgetRepaintManager::flush()' --callgrind-out-file="$run.%p" \
        "$1" >/dev/null 2> >(grep -v 'Failed to set fd limit' >&2)
    # Dump 1 is the first flush; the last file is what followed it, up to the end.
    local first
    first=$(ls "$run".*.1 | head -n 1)
    mv "$first" "$2"
    rm -f "$run".*
}

# total_instructions PROFILE: millions of instructions in it.
total_instructions() {
    awk '/^(summary|totals):/ { printf "%.1f\n", $2 / 1e6; exit }' "$1"
}

# inclusive_instructions PROFILE PATTERN: millions of instructions, inclusive, of the first
# function whose name matches PATTERN (an awk regular expression), or 0. Reads the whole
# listing, so that no early end leaves callgrind_annotate writing to a closed pipe.
inclusive_instructions() {
    callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
        awk -v pattern="$2" '!found && $0 ~ pattern { gsub(",", "", $1); printf "%.1f\n", $1 / 1e6; found = 1 }
                             END { if (!found) print 0 }'
}
