#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The Debian package: its name and version for this Debian release, lintian's verdict, its
# dependencies, its files (the copyright, changelog and manual page read back), and the installed
# program opening its window with its icon under Xvfb.
# Usage: package.sh BUILD-DIRECTORY SOURCE-DIRECTORY
set -euo pipefail
build=$1
source=$2
source "$(dirname "$0")/lib/session.sh"
session_stops app xvfb

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
pass "built $(basename "$deb")"

# Built on Debian 12 the package is 1.00-1~deb12u1 for bookworm, on Debian 13 1.00-1~deb13u1 for
# trixie; a release without a number (testing) gets the revision 1.
read -r os_id os_number os_codename < <(. /etc/os-release; echo "${ID:-?} ${VERSION_ID:-?} ${VERSION_CODENAME:-?}")
if [ "$os_id" = debian ] && [[ "$os_number" =~ ^[0-9]+$ ]]; then
    version="1.00-1~deb${os_number}u1" distribution=$os_codename
else
    version=1.00-1 distribution=unstable
fi
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] && pass "version $version" ||
    fail "version $(dpkg-deb -f "$deb" Version), not $version"
name="doorplate-settings_${version}_$(dpkg --print-architecture).deb"
[ "$(basename "$deb")" = "$name" ] && pass "file name $name" || fail "file name $(basename "$deb"), not $name"

# Debian's own checker: no error and no warning; its informational tags are shown.
lintian_status=0
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
sed 's/^/    lintian: /' "$work/lintian.log"
if [ "$lintian_status" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
    fail "lintian reports errors or warnings (status $lintian_status)"
else
    pass "lintian: no error and no warning"
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-arphic-uming; do
    [[ "$depends" == *"$needed"* ]] && pass "depends on $needed" || fail "no dependency on $needed"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] && pass "recommends qt6-wayland" ||
    fail "recommends '$(dpkg-deb -f "$deb" Recommends)', not qt6-wayland"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/doorplate-settings usr/share/applications/doorplate-settings.desktop \
    usr/share/metainfo/org.doorplate_settings.settings.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/doorplate-settings.png \
    usr/share/icons/hicolor/32x32/apps/doorplate-settings.png \
    usr/share/icons/hicolor/48x48/apps/doorplate-settings.png \
    usr/share/icons/hicolor/256x256/apps/doorplate-settings.png \
    usr/share/doc/doorplate-settings/copyright usr/share/doc/doorplate-settings/changelog.Debian.gz \
    usr/share/man/man1/doorplate-settings.1.gz; do
    [ -e "$root/$file" ] && pass "installs $file" || fail "does not install $file"
done

# The copyright in Debian's machine-readable format: the whole package under the MIT licence of
# the authors, and the licence's text, unfolded, word for word that of LICENSES/MIT.txt.
copyright="$root/usr/share/doc/doorplate-settings/copyright"
for line in "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "Files: *" "Copyright: 2026 The doorplate-settings authors" "License: MIT"; do
    grep -qxF "$line" "$copyright" && pass "copyright: $line" || fail "copyright has no line '$line'"
done
awk 'BEGIN { RS = "" } /^License: MIT\n/ { print }' "$copyright" | tail -n +2 |
    sed 's/^ //; s/^\.$//' >"$work/licence.txt"
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSES/MIT.txt" >"$work/mit.txt"
diff -u "$work/mit.txt" "$work/licence.txt" && pass "copyright: the MIT licence's text" ||
    fail "copyright: the licence's text differs from LICENSES/MIT.txt"

# The changelog in Debian's format, for this version and this release.
zcat "$root/usr/share/doc/doorplate-settings/changelog.Debian.gz" >"$work/changelog" ||
    fail "changelog.Debian.gz is no gzip file"
for field in "Source=doorplate-settings" "Version=$version" "Distribution=$distribution"; do
    value=$(dpkg-parsechangelog -l "$work/changelog" -S "${field%%=*}" 2>&1) || true
    [ "$value" = "${field#*=}" ] && pass "changelog: ${field/=/ }" ||
        fail "changelog: ${field%%=*} '$value', not '${field#*=}'"
done

# The manual page, as man shows it: what the program is, that it takes no options, and the
# display and scale variables it reads, each an entry of its ENVIRONMENT section.
MANWIDTH=200 man -l "$root/usr/share/man/man1/doorplate-settings.1.gz" >"$work/manual.txt" 2>&1 ||
    fail "man cannot show the manual page: $(cat "$work/manual.txt")"
for text in "doorplate-settings - settings tool of the door-plate indicator light" "takes no options"; do
    grep -qF -- "$text" "$work/manual.txt" && pass "manual page: $text" || fail "manual page has no '$text'"
done
sed -n '/^ENVIRONMENT$/,/^[A-Z]/p' "$work/manual.txt" >"$work/environment.txt"
for variable in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS; do
    grep -qE "^ +$variable$" "$work/environment.txt" && pass "manual page: ENVIRONMENT $variable" ||
        fail "manual page: no $variable under ENVIRONMENT"
done
desktop-file-validate "$root/usr/share/applications/doorplate-settings.desktop" &&
    pass "desktop-file-validate" || fail "desktop-file-validate"
# The whole installed tree, as lintian checks it: the metainfo, its file name and its launchable.
appstreamcli validate-tree --no-net "$root" && pass "appstreamcli validate-tree" ||
    fail "appstreamcli validate-tree"

source "$source/scripts/xvfb.sh"
start_xvfb "$work"
"$root/usr/bin/doorplate-settings" >"$work/app.log" 2>&1 &
app=$!
window=$(wait_for_form1 || true)
if [ -n "$window" ]; then
    pass "the installed program opened its window"
    # The icon comes just after the first frame. Read whole: a pipe cut short would end this
    # script with xprop's SIGPIPE.
    for _ in $(seq 50); do
        icon=$(xprop -id "$window" _NET_WM_ICON)
        icon=${icon:0:200}
        [[ "$icon" == *"_NET_WM_ICON(CARDINAL) = "* ]] && break
        sleep 0.1
    done
    [[ "$icon" == *"_NET_WM_ICON(CARDINAL) = "* ]] && pass "the window carries its icon" ||
        fail "the window has no icon: $icon"
    "$build/tests/close_window" "$window"
    wait "$app" || fail "the installed program did not end with status 0"
    app=
else
    fail "the installed program opened no window"
    cat "$work/app.log"
fi
exit "$failures"
