#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The resources of the Windows program, read back from the .exe of the portable zip with
# icoutils: the icon group with its three images, the application manifest, the version
# information, and every resource in Chinese (PRC); and its PE header, read with objdump.
# Usage: resources.sh ZIP ICON (the committed res/app.ico)
set -euo pipefail
zip=$1
icon=$2
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/version_info.sh"

unzip -q "$zip" -d "$work"
exe=$(find "$work" -name doorplate-settings.exe)
[ -n "$exe" ] || { echo "FAIL: no doorplate-settings.exe in $zip"; exit 1; }

# Every resource, and each of them in language 0x0804 (2052).
wrestool -l "$exe" >"$work/list"
for expected in "--type=3 --name=1" "--type=3 --name=2" "--type=3 --name=3" \
    "--type=14 --name=1" "--type=16 --name=1" "--type=24 --name=1"; do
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

# The manifest, resource 1 of type 24, where Windows reads it when the program starts: each
# setting in the namespace Windows reads it from (in another it is silently ignored).
wrestool -x --raw --type=24 --name=1 "$exe" >"$work/manifest.xml"
xmllint --noout "$work/manifest.xml" && pass "the manifest is well-formed XML" ||
    fail "the manifest is no well-formed XML"
manifest() { xmllint --xpath "$1" "$work/manifest.xml" 2>/dev/null || true; }
element() { echo "//*[local-name()='$1' and namespace-uri()='$2']"; }
v1=urn:schemas-microsoft-com:asm.v1
v3=urn:schemas-microsoft-com:asm.v3
controls="$(element dependentAssembly $v1)/*[local-name()='assemblyIdentity']"
while IFS='|' read -r what query expected; do
    [ "$(manifest "$query")" = "$expected" ] && pass "manifest: $what $expected" ||
        fail "manifest: $what is '$(manifest "$query")', not $expected"
done <<EOF
supported OS (Windows 10 and 11)|string($(element supportedOS urn:schemas-microsoft-com:compatibility.v1)/@Id)|{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
supported OS entries|count(//*[local-name()='supportedOS'])|1
DPI awareness|string($(element dpiAwareness http://schemas.microsoft.com/SMI/2016/WindowsSettings))|PerMonitorV2
DPI awareness before Windows 10 1607|string($(element dpiAware http://schemas.microsoft.com/SMI/2005/WindowsSettings))|true/pm
windowsSettings in asm.v3 application|count($(element application $v3)/$(element windowsSettings $v3 | cut -c3-))|1
common controls|string($controls/@name)|Microsoft.Windows.Common-Controls
common controls version|string($controls/@version)|6.0.0.0
execution level|string($(element requestedExecutionLevel $v3)/@level)|asInvoker
EOF

# The PE header: made for Windows 10 (OS and subsystem version 10.0), a GUI program.
x86_64-w64-mingw32-objdump -p "$exe" >"$work/header"
for field in "MajorOSystemVersion 10" "MinorOSystemVersion 0" "MajorSubsystemVersion 10" \
    "MinorSubsystemVersion 0" "Subsystem 00000002 (Windows GUI)"; do
    grep -qxF "$field" <(tr -s '\t' ' ' <"$work/header") && pass "PE header: $field" ||
        fail "PE header: not $field but $(tr -s '\t' ' ' <"$work/header" | grep "^${field%% *} ")"
done

# The version information, every field where Windows looks for it.
wrestool -x --raw --type=16 "$exe" >"$work/version"
version_info "$work/version" >"$work/fields"
for field in "FILEVERSION 1,0,0,0" "PRODUCTVERSION 1,0,0,0" \
    "StringFileInfo/080404B0/FileVersion 1.00" "StringFileInfo/080404B0/ProductVersion 1.00" \
    "StringFileInfo/080404B0/FileDescription 门牌灯设置" \
    "StringFileInfo/080404B0/ProductName 门牌灯设置" \
    "StringFileInfo/080404B0/OriginalFilename doorplate-settings.exe" \
    "StringFileInfo/080404B0/CompanyName The doorplate-settings authors" \
    "StringFileInfo/080404B0/LegalCopyright Copyright © 2026 The doorplate-settings authors. MIT License." \
    "VarFileInfo/Translation 0x0804 0x04B0"; do # 0x04B0: code page 1200, Unicode
    grep -qxF "$field" "$work/fields" && pass "$field" || fail "no $field"
done
blocks=$(grep -c '^StringFileInfo/' "$work/fields" || true)
[ "$(grep -c '^StringFileInfo/080404B0/' "$work/fields")" = "$blocks" ] &&
    pass "one string block, 080404B0" || fail "string blocks other than 080404B0"

finish_checks resource "$work/fields"
