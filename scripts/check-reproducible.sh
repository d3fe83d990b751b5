#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Proves that what we hand out can be rebuilt bit for bit from its commit: builds the commit
# twice, each from a clean clone of its own, in folders of different names and lengths, the
# second a while later with its clock a year ahead (libfaketime), and under another umask, time
# zone, locale and (as root) host name. Each build makes the Debian package and the Windows
# program with its zip and installer (Qt for Windows comes from the shared cache; only the
# program builds twice; no tests run). Prints the sha256 of both builds' artefacts side by
# side; where a pair differs, diffoscope shows how, and the script fails.
#
# Usage: scripts/check-reproducible.sh [COMMIT]   (default HEAD)
#   DOORPLATE_REPRO_DIRS  the two clones' folders (default "/var/tmp/repro-a /tmp/x/repro-bb"),
#                         removed before and after a check that passes
#   DOORPLATE_REPRO_REPORT_LINES  how much of each diffoscope report is shown (default 1500)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
read -r -a dirs <<<"${DOORPLATE_REPRO_DIRS:-/var/tmp/repro-a /tmp/x/repro-bb}"
[ ${#dirs[@]} -eq 2 ] || { echo "DOORPLATE_REPRO_DIRS: two folders, please" >&2; exit 2; }
# Every package both builds need is installed now: the builds themselves install nothing (apt
# would not trust its lists under a clock a year ahead).
scripts/install-deps.sh reproducible

# What a user downloads, relative to a clone.
artefacts=(build/doorplate-settings_*.deb build-windows/packages/*-windows-x64.zip
    build-windows/packages/*-setup.exe build-windows/doorplate-settings.exe)

say() { echo "check-reproducible: $*"; }

# build N: clone the commit into dirs[N] and build everything there, under the N-th variation.
build() (
    local n=$1 dir=${dirs[$1]} start
    start=$(date +%s)
    local -a vary
    if [ "$n" -eq 0 ]; then
        vary=(env TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8)
        umask 022
    else
        # The clock alone: file times read back (stat) stay the file system's.
        vary=(env TZ=Pacific/Kiritimati LC_ALL=C LANG=C NO_FAKE_STAT=1 faketime -f +400d)
        umask 002
    fi
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    git clone --quiet --no-local --no-checkout "$repo" "$dir"
    git -C "$dir" checkout --quiet --detach "$commit"
    local -a host=()
    # A host name of its own needs a UTS namespace: root, where the machine allows it.
    if [ "$(id -u)" -eq 0 ] && unshare --uts true 2>/dev/null; then
        # shellcheck disable=SC2016
        host=(unshare --uts sh -c 'hostname "$0" && exec "$@"' "repro-host-$n")
    fi
    say "build $((n + 1)) in $dir (umask $(umask), ${vary[*]:1})"
    (cd "$dir" && "${host[@]}" "${vary[@]}" bash -c \
        'scripts/package.sh && scripts/build-windows.sh --packages-only') \
        >"$dir.log" 2>&1 || {
        tail -n 60 "$dir.log"
        say "build $((n + 1)) failed; its log: $dir.log"
        exit 1
    }
    say "build $((n + 1)) took $(($(date +%s) - start)) s"
)

build 0
build 1

status=0
differing=()
report_lines=${DOORPLATE_REPRO_REPORT_LINES:-1500}
printf '%-64s  %-64s  %s\n' "sha256 (${dirs[0]})" "sha256 (${dirs[1]})" artefact
for pattern in "${artefacts[@]}"; do
    # shellcheck disable=SC2206
    found=(${dirs[0]}/$pattern)
    if [ ${#found[@]} -ne 1 ] || [ ! -f "${found[0]}" ]; then
        say "not exactly one $pattern in ${dirs[0]}: ${found[*]}"
        status=1
        continue
    fi
    relative=${found[0]#"${dirs[0]}"/}
    first=$(sha256sum <"${dirs[0]}/$relative" | cut -d ' ' -f 1)
    second=$(sha256sum <"${dirs[1]}/$relative" 2>/dev/null | cut -d ' ' -f 1) || second=missing
    printf '%-64s  %-64s  %s\n' "$first" "$second" "$relative"
    [ "$first" = "$second" ] || differing+=("$relative")
done

for relative in "${differing[@]}"; do
    status=1
    say "differs: $relative"
    # diffoscope's exit status is 1 where the files differ; the report is the point here, its
    # first lines (a binary diff of an installer runs to a million).
    diffoscope --no-progress --text - --max-diff-block-lines 100 \
        "${dirs[0]}/$relative" "${dirs[1]}/$relative" 2>&1 | head -n "$report_lines" || true
done

if [ "$status" -eq 0 ]; then
    say "both builds of $commit are the same, byte for byte"
    rm -rf "${dirs[0]}" "${dirs[1]}" "${dirs[0]}.log" "${dirs[1]}.log"
else
    say "the builds of $commit differ; clones and logs left in ${dirs[*]}"
fi
exit "$status"
