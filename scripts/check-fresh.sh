#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Proves the README's commands on a fresh Debian 12 machine, as Debian's sbuild and pbuilder
# prove a build: in a minimal root made by debootstrap, with a clean clone of the commit under
# test, it runs the README's run command until its window appears and is closed, then its test
# command, then its Install commands, and opens the installed program's window. One line per
# step with its time. Needs root.
#
# The base root is cached in $DOORPLATE_FRESH_CACHE (default /var/cache/doorplate-settings/
# fresh-root) and made again when it is missing or broken; each check runs on a throw-away copy.
#
# Usage: scripts/check-fresh.sh [COMMIT]   (default HEAD)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
cache=${DOORPLATE_FRESH_CACHE:-/var/cache/doorplate-settings/fresh-root}
suite=bookworm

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

# The Debian archive the host's apt is set up with: its deb822 sources, or else sources.list.
host_archive() {
    local uri
    uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v suite="$suite" '
        BEGIN { RS = "" }
        $0 ~ "(^|\n)Suites:[^\n]*[ \t]" suite "([ \t]|\n|$)" && $0 ~ "(^|\n)Types:[^\n]*deb([ \t]|\n|$)" {
            if (match($0, /(^|\n)URIs:[ \t]*[^ \t\n]+/)) {
                uri = substr($0, RSTART, RLENGTH); sub(/.*URIs:[ \t]*/, "", uri); print uri; exit
            }
        }')
    [ -n "$uri" ] || uri=$(awk -v suite="$suite" '$1 == "deb" {
        for (i = 2; i < NF; ++i) if ($i !~ /^\[/ && $(i + 1) == suite) { print $i; exit } }' \
        /etc/apt/sources.list 2>/dev/null)
    [ -n "$uri" ] || { echo "check-fresh: no $suite archive in the host's apt sources" >&2; return 1; }
    echo "$uri"
}

# The host's Debian entries for this release (the release, its updates and its security
# archive), as a fresh machine set up from the same archive has them.
write_sources() {  # ROOT
    rm -f "$1/etc/apt/sources.list"
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v suite="$suite" '
        BEGIN { RS = ""; ORS = "\n\n" }
        $0 ~ "(^|\n)Suites:[^\n]*[ \t]" suite "(-[a-z]+)?([ \t]|\n|$)" { print }' \
        >"$1/etc/apt/sources.list.d/debian.sources"
    if [ ! -s "$1/etc/apt/sources.list.d/debian.sources" ]; then
        rm -f "$1/etc/apt/sources.list.d/debian.sources"
        grep -E "^deb[[:space:]].*[[:space:]]$suite(-[a-z]+)?[[:space:]]" /etc/apt/sources.list \
            >"$1/etc/apt/sources.list"
    fi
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

# The first indented code block under a README heading, as a person would copy it (as root,
# without sudo).
readme_commands() {  # HEADING
    awk -v heading="## $1" '
        $0 == heading { found = 1; next }
        found && /^## / { exit }
        found && /^    / { print substr($0, 5); block = 1; next }
        found && block { exit }' "$repo/README.md" | sed 's/^sudo //'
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

# Runs COMMAND-LINE in the root until a window titled Form1 appears on the host's display,
# closes it as a window manager would, and expects exit status 0.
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
    wait "$app" || status=$?
    drop_host_display
    echo "exit status $status"
    [ "$status" = 0 ]
}

run_command() { open_and_close "$(readme_commands 'Build and open the window')" 1800; }
test_command() { in_root "$(readme_commands 'Build and run every test')" CI="${CI:-}"; }
install_commands() { in_root "$(readme_commands 'Install' | awk '{ printf "%s%s", sep, $0; sep = " && " }')"; }
installed_program() { open_and_close doorplate-settings 60; }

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
say "all steps passed in $SECONDS s (logs in $cache/logs)"
