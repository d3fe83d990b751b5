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
