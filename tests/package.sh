#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The Debian package: its dependencies, its files, and the installed program opening its window
# with its icon under Xvfb.
# Usage: package.sh BUILD-DIRECTORY SOURCE-DIRECTORY
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/checks.sh"

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
pass "built $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-arphic-uming; do
    [[ "$depends" == *"$needed"* ]] && pass "depends on $needed" || fail "no dependency on $needed"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] && pass "recommends qt6-wayland" ||
    fail "recommends '$(dpkg-deb -f "$deb" Recommends)', not qt6-wayland"
[ "$(dpkg-deb -f "$deb" Version)" = "1.00" ] && pass "version 1.00" || fail "version $(dpkg-deb -f "$deb" Version)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/doorplate-settings usr/share/applications/doorplate-settings.desktop \
    usr/share/metainfo/doorplate-settings.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/doorplate-settings.png \
    usr/share/icons/hicolor/32x32/apps/doorplate-settings.png \
    usr/share/icons/hicolor/48x48/apps/doorplate-settings.png \
    usr/share/icons/hicolor/256x256/apps/doorplate-settings.png; do
    [ -e "$root/$file" ] && pass "installs $file" || fail "does not install $file"
done
desktop-file-validate "$root/usr/share/applications/doorplate-settings.desktop" &&
    pass "desktop-file-validate" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/doorplate-settings.metainfo.xml" &&
    pass "appstreamcli validate" || fail "appstreamcli validate"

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
