#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Proves the README's commands on a fresh Debian 12 or 13 machine, as Debian's sbuild and pbuilder
# prove a build: in a minimal root made by debootstrap, with a clean clone of the commit under
# test, it runs the README's run command until its window appears and is closed, then its test
# command, then its Install commands, and opens the installed program's window. One line per
# step with its time. Needs root.
#
# The root's apt sources name the release, its updates and its security archive, at the
# archive the host's apt uses (that archive serves both releases, whichever the host runs).
#
# The base root of each release is cached in $DOORPLATE_FRESH_CACHE/SUITE (default
# /var/cache/doorplate-settings/fresh-root/SUITE) and made again when it is missing or broken;
# each check runs on a throw-away copy.
#
# Usage: scripts/check-fresh.sh [bookworm|trixie] [COMMIT]   (default bookworm, HEAD)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
suite=${1:-bookworm}
case "$suite" in
    bookworm | trixie) ;;
    *) echo "usage: $0 [bookworm|trixie] [COMMIT]" >&2; exit 2 ;;
esac
commit=$(git rev-parse --verify "${2:-HEAD}^{commit}")
cache=${DOORPLATE_FRESH_CACHE:-/var/cache/doorplate-settings/fresh-root}/$suite

[ "$(id -u)" -eq 0 ] || { echo "check-fresh: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
scripts/install-deps.sh clean-root

work=$(mktemp -d /var/tmp/doorplate-fresh.XXXXXX)
root="$work/root"
mounts=()
failed=

say() { echo "check-fresh: $*"; }

# Undoes every mount, innermost first, and removes the copy; also after a failed step.
cleanup() {
    local pid
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "${pid#/proc/}" 2>/dev/null
    done
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    sleep 0.5
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}" 2>/dev/null || true
    done
    # The steps' logs outlive the copy, for a look at what passed as well as what failed.
    rm -rf "$cache/logs"
    mkdir -p "$cache/logs"
    cp "$work"/*.log "$cache/logs/" 2>/dev/null || true
    if grep -q " $work" /proc/mounts; then
        say "left $work in place: something is still mounted there"
        return
    fi
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

mount_in() {  # mount arguments... TARGET
    mount "$@"
    mounts+=("${@: -1}")
}

# The host's deb822 sources, or else its one-line sources as deb822 stanzas.
host_sources() {
    if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
        cat /etc/apt/sources.list.d/*.sources
        return
    fi
    awk '$1 == "deb" {
        i = 2; options = ""
        if ($2 ~ /^\[/) { for (; i <= NF && $i !~ /\]$/; ++i) options = options " " $i; options = options " " $i; ++i }
        components = ""; for (j = i + 2; j <= NF; ++j) components = components " " $j
        signed = ""; if (match(options, /signed-by=[^] ]+/)) signed = substr(options, RSTART + 10, RLENGTH - 10)
        printf "Types: deb\nURIs: %s\nSuites: %s\nComponents:%s\n", $i, $(i + 1), components
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n" }' /etc/apt/sources.list 2>/dev/null
}

# The host's Debian entries (the release, its updates, its security archive: any stanza whose
# suites are a Debian release with or without -updates or -security), with the suites named
# for this release.
release_sources() {
    host_sources | awk -v suite="$suite" '
        BEGIN { RS = ""; ORS = "\n\n"; FS = "\n" }
        $0 ~ "(^|\n)Types:[^\n]*deb([ \t]|\n|$)" && $0 ~ "(^|\n)Suites:[ \t]*[a-z]+(-updates|-security)?([ \t]|\n|$)" {
            out = ""
            for (i = 1; i <= NF; ++i) {
                line = $i
                if (line ~ /^Suites:/) {
                    n = split(substr(line, 8), names, /[ \t]+/); line = "Suites:"
                    for (j = 1; j <= n; ++j) if (names[j] != "") {
                        name = names[j]; sub(/^[a-z]+/, suite, name); line = line " " name
                    }
                }
                if (line !~ /^#/) out = out line "\n"
            }
            sub(/\n$/, "", out); print out
        }'
}

# The archive of the release itself: the URI of the stanza that names the bare suite.
host_archive() {
    local uri
    uri=$(release_sources | awk -v suite="$suite" '
        BEGIN { RS = "" }
        $0 ~ "(^|\n)Suites:[^\n]*[ \t]" suite "([ \t]|\n|$)" {
            if (match($0, /(^|\n)URIs:[ \t]*[^ \t\n]+/)) {
                uri = substr($0, RSTART, RLENGTH); sub(/.*URIs:[ \t]*/, "", uri); print uri; exit
            }
        }')
    [ -n "$uri" ] || { echo "check-fresh: no Debian archive in the host's apt sources" >&2; return 1; }
    echo "$uri"
}

write_sources() {  # ROOT
    rm -f "$1/etc/apt/sources.list"
    release_sources >"$1/etc/apt/sources.list.d/debian.sources"
}

base_is_sound() {
    [ -f "$cache/base.ok" ] && [ "$(cat "$cache/base.ok")" = "$suite $archive" ] &&
        chroot "$cache/base" /usr/bin/apt-get --version >/dev/null 2>&1
}

make_base() {
    if base_is_sound; then
        say "base root: cached in $cache/base"
        return
    fi
    rm -rf --one-file-system "$cache/base" "$cache/base.new" "$cache/base.ok"
    mkdir -p "$cache"
    debootstrap --variant=minbase "$suite" "$cache/base.new" "$archive" >"$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log"; return 1; }
    write_sources "$cache/base.new"
    mv "$cache/base.new" "$cache/base"
    echo "$suite $archive" >"$cache/base.ok"
}

# A throw-away root on top of the cached base: an overlay where the kernel has one, a copy
# otherwise.
make_root() {
    mkdir -p "$work/upper" "$work/overlay-work" "$root"
    if ! mount_in -t overlay overlay \
        -o "lowerdir=$cache/base,upperdir=$work/upper,workdir=$work/overlay-work" "$root"; then
        cp -a "$cache/base/." "$root/"
    fi
    mount_in -t proc proc "$root/proc"
    mount_in --rbind /sys "$root/sys"
    mount --make-rslave "$root/sys"
    mount_in --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    # The packages a run downloads are kept for the next one; what is installed is not.
    mkdir -p "$cache/archives/partial"
    mount_in --bind "$cache/archives" "$root/var/cache/apt/archives"
    # The person at the keyboard answers yes to apt's questions.
    echo 'APT::Get::Assume-Yes "true";' >"$root/etc/apt/apt.conf.d/90assume-yes"
    git clone -q --no-local --no-checkout "$repo" "$root/src"
    git -C "$root/src" checkout -q --detach "$commit"
}

# A command in the root, with a clean environment as a new login has.
in_root() {  # COMMAND-LINE [VAR=VALUE...]
    local command=$1
    shift
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 "$@" /bin/bash -c "cd /src && $command"
}

# The first indented code block under a heading of the commit's README, as a person would copy
# it (as root, without sudo).
readme_commands() {  # HEADING
    awk -v heading="## $1" '
        $0 == heading { found = 1; next }
        found && /^## / { exit }
        found && /^    / { print substr($0, 5); block = 1; next }
        found && block { exit }' "$root/src/README.md" | sed 's/^sudo //'
}

installed_size() {  # in KiB, all packages of the root
    chroot "$root" dpkg-query -W -f='${Status} ${Installed-Size}\n' |
        awk '$3 == "installed" { sum += $4 } END { print sum + 0 }'
}

# Runs a step, timed; the first failure ends the check.
step() {  # NAME FUNCTION
    local started=$SECONDS before after
    before=$( [ -d "$root/var/lib/dpkg" ] && installed_size || echo 0)
    if "$2" >"$work/$1.log" 2>&1; then
        after=$( [ -d "$root/var/lib/dpkg" ] && installed_size || echo 0)
        say "$(printf '%-24s ok in %4d s' "$1" $((SECONDS - started)))$(
            [ "$after" -gt "$before" ] && printf ', installed %d MiB' $(((after - before) / 1024)))"
    else
        say "$(printf '%-24s FAILED after %d s' "$1" $((SECONDS - started)))"
        tail -n 60 "$work/$1.log" | sed 's/^/    /'
        failed=$1
        exit 1
    fi
}

# A display of the host's for the root: an Xvfb outside, its socket folder mounted in.
host_display() {
    source "$repo/scripts/xvfb.sh"
    start_xvfb "$work"
    mkdir -p "$root/tmp/.X11-unix"
    mount_in --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
}

drop_host_display() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    umount "$root/tmp/.X11-unix"
    unset 'mounts[${#mounts[@]}-1]'
}

# The windows titled Form1 on the display: their ids, map states and processes.
describe_windows() {
    local window
    for window in $(xdotool search --name '^Form1$' 2>/dev/null); do
        echo "  window $window: $(xwininfo -id "$window" | awk -F': *' '/Map State/ { print $2 }'), $(
            xprop -id "$window" _NET_WM_PID WM_CLIENT_LEADER 2>/dev/null | tr '\n' ' ')"
    done
}

# Runs COMMAND-LINE in the root until a window titled Form1 appears on the host's display,
# closes it as a window manager would, once, and expects the program to end with status 0.
open_and_close() {  # COMMAND-LINE TIMEOUT-SECONDS
    host_display
    in_root "$1" DISPLAY="$DISPLAY" &
    local app=$! window= status=0
    for _ in $(seq "$2"); do
        window=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$app" 2>/dev/null || break
        sleep 1
    done
    if [ -z "$window" ]; then
        echo "no window titled Form1 appeared"
        kill "$app" 2>/dev/null
        wait "$app" || true
        drop_host_display
        return 1
    fi
    echo "window $window: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"
    "$work/close_window" "$window"
    for _ in $(seq 200); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "still running 20 s after one close request; windows titled Form1:"
        describe_windows
        kill "$app" 2>/dev/null
        wait "$app" || true
        drop_host_display
        return 1
    fi
    wait "$app" || status=$?
    drop_host_display
    echo "exit status $status"
    [ "$status" = 0 ]
}

run_command() { open_and_close "$(readme_commands 'Build and open the window')" 1800; }
test_command() { in_root "$(readme_commands 'Build and run every test')" CI="${CI:-}"; }
# The Install commands; the package they built in this release's root is kept in the cache
# folder, beside the logs.
install_commands() {
    in_root "$(readme_commands 'Install' | awk '{ printf "%s%s", sep, $0; sep = " && " }')" || return
    rm -rf "$cache/packages"
    mkdir -p "$cache/packages"
    find "$root/src/build" -maxdepth 2 -name "*.deb" -exec cp {} "$cache/packages/" \;
    ls "$cache/packages"
}
# The installed program started ten times, each time as for the first time: on an X server of
# its own, with no cache or settings of the user's, and ended by one close request.
installed_program() {
    local start
    for start in $(seq 10); do
        rm -rf "$root/root/.cache" "$root/root/.config"
        echo "start $start:"
        open_and_close doorplate-settings 60 || return 1
    done
}

prepare() {
    archive=$(host_archive)
    echo "archive $archive"
    make_base
    make_root
    cc -O2 -o "$work/close_window" "$repo/tests/tools/close_window.c" -lX11
}

say "commit $commit"
step "base and copy" prepare
step "README run command" run_command
step "README test command" test_command
step "README Install" install_commands
step "installed program" installed_program
say "all steps passed in $SECONDS s (logs in $cache/logs, the package in $cache/packages)"
