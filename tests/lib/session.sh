# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced first by every test script that starts real processes: a work folder of its own in
# $work, pass and fail (checks.sh), and at the end, however the script ends, the processes it
# names stopped and the folder removed (kept for a look with E2E_KEEP=1). A script that fails
# shows the program's output and whether the program was still running.
#   session_stops NAME...  variables that hold the pids to end (app, xvfb, openbox...), read at
#                          the end, so that a process started later is ended too
#   session_at_exit FUNC   a function to run first at the end (stop_wine, say)
#   session_log FILE       where the program's output goes, shown when the script fails
work=$(mktemp -d)
session_pid_names=()
session_hooks=()
session_output=

session_stops() { session_pid_names+=("$@"); }
session_at_exit() { session_hooks+=("$@"); }
session_log() { session_output=$1; }

end_session() {
    # Names of the session's own: bash's locals are seen by the functions called from here, and
    # a script's stop hook may keep its processes in "pids" or set "status" (ended_within).
    local session_status=$? session_name session_hook session_ended=()
    if [ "$session_status" -ne 0 ] && [ -n "$session_output" ] && [ -n "${app:-}" ]; then
        kill -0 "$app" 2>/dev/null && echo "the program was still running" ||
            echo "the program had ended"
        echo "program output:"
        cat "$session_output" 2>/dev/null || true
    fi
    for session_hook in "${session_hooks[@]}"; do "$session_hook" || true; done
    for session_name in "${session_pid_names[@]}"; do
        [ -z "${!session_name:-}" ] || session_ended+=("${!session_name}")
    done
    [ ${#session_ended[@]} -eq 0 ] || kill "${session_ended[@]}" 2>/dev/null || true
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$work"
    return "$session_status"
}
trap end_session EXIT

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
