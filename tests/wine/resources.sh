#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The resources of the Windows program, read back from the .exe of the portable zip with
# icoutils: the icon group with its three images, the version information, and every resource
# in Chinese (PRC).
# Usage: resources.sh ZIP ICON (the committed res/app.ico)
set -euo pipefail
zip=$1
icon=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../lib/checks.sh"
source "$(dirname "$0")/version_info.sh"

unzip -q "$zip" -d "$work"
exe=$(find "$work" -name doorplate-settings.exe)
[ -n "$exe" ] || { echo "FAIL: no doorplate-settings.exe in $zip"; exit 1; }

# Every resource, and each of them in language 0x0804 (2052).
wrestool -l "$exe" >"$work/list"
for expected in "--type=3 --name=1" "--type=3 --name=2" "--type=3 --name=3" \
    "--type=14 --name=1" "--type=16 --name=1"; do
    grep -q -- "^$expected --language=2052 " "$work/list" &&
        pass "resource $expected in Chinese (PRC)" || fail "no resource $expected in 2052"
done
other=$(grep -v -- '--language=2052 ' "$work/list" || true)
[ -z "$other" ] && pass "no resource in another language" || fail "other resources: $other"

# The icon group: 32 x 32 at 1 and 4 bits per pixel, 16 x 16 at 4, with the committed images.
wrestool -x --type=14 "$exe" >"$work/app.ico"
icotool -l "$work/app.ico" >"$work/icons"
expected_icons="--icon --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2
--icon --index=2 --width=32 --height=32 --bit-depth=4 --palette-size=16
--icon --index=3 --width=16 --height=16 --bit-depth=4 --palette-size=16"
[ "$(cat "$work/icons")" = "$expected_icons" ] && pass "icon group of three images" ||
    fail "icon group:"$'\n'"$(cat "$work/icons")"
# wrestool pads the file it rebuilds; the icon itself is the committed one, byte for byte.
cmp -s -n "$(stat -c %s "$icon")" "$work/app.ico" "$icon" && pass "the images are res/app.ico" ||
    fail "the icon images differ from res/app.ico"

# The version information, every field where Windows looks for it.
wrestool -x --raw --type=16 "$exe" >"$work/version"
version_info "$work/version" >"$work/fields"
for field in "FILEVERSION 1,0,0,0" "PRODUCTVERSION 1,0,0,0" \
    "StringFileInfo/080404B0/FileVersion 1.00" "StringFileInfo/080404B0/ProductVersion 1.00" \
    "StringFileInfo/080404B0/FileDescription 门牌灯设置" \
    "StringFileInfo/080404B0/ProductName 门牌灯设置" \
    "StringFileInfo/080404B0/OriginalFilename doorplate-settings.exe" \
    "VarFileInfo/Translation 0x0804 0x04B0"; do # 0x04B0: code page 1200, Unicode
    grep -qxF "$field" "$work/fields" && pass "$field" || fail "no $field"
done
blocks=$(grep -c '^StringFileInfo/' "$work/fields" || true)
[ "$(grep -c '^StringFileInfo/080404B0/' "$work/fields")" = "$blocks" ] &&
    pass "one string block, 080404B0" || fail "string blocks other than 080404B0"

finish_checks resource "$work/fields"
