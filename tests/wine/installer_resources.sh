#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The installer's resources, read back from setup.exe with icoutils: its dialogs, icons, manifest
# and version information, every one in Chinese (PRC) as its pages are, and the version
# information saying what it installs and whose it is.
# Usage: installer_resources.sh SETUP-EXE
set -euo pipefail
setup=$1
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/version_info.sh"

wrestool -l "$setup" >"$work/list"
for type in 3 5 14 16 24; do # icons, dialogs, the icon group, the version, the manifest
    grep -q -- "^--type=$type --name=[^ ]* --language=2052 " "$work/list" &&
        pass "resources of type $type in Chinese (PRC)" || fail "no resource of type $type in 2052"
done
other=$(grep -v -- '--language=2052 ' "$work/list" || true)
[ -z "$other" ] && pass "no resource in another language" || fail "other resources: $other"

# NSIS's own manifest: the installer too is made for Windows 10 and asks for elevation.
wrestool -x --raw --type=24 "$setup" >"$work/manifest.xml"
grep -qF '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' "$work/manifest.xml" &&
    pass "its manifest names Windows 10 and 11" || fail "its manifest does not name Windows 10"

# The version information: one string block, in Chinese (PRC), under the code page NSIS gives
# the language (936) and that the translation table names, so that Windows finds it.
wrestool -x --raw --type=16 "$setup" >"$work/version"
version_info "$work/version" >"$work/fields"
block=$(sed -n 's|^StringFileInfo/\([^/]*\)/.*|\1|p' "$work/fields" | sort -u)
[ "${block:0:4}" = 0804 ] && [ "$(wc -w <<<"$block")" = 1 ] &&
    pass "one string block, $block, in Chinese (PRC)" || fail "string blocks: $block"
grep -qix "VarFileInfo/Translation 0x0804 0x${block:4}" "$work/fields" &&
    pass "the translation table names block $block" || fail "no translation for block $block"
for field in "FILEVERSION 1,0,0,0" "PRODUCTVERSION 1,0,0,0" \
    "StringFileInfo/$block/ProductName 门牌灯设置" \
    "StringFileInfo/$block/ProductVersion 1.00" \
    "StringFileInfo/$block/FileVersion 1.00" \
    "StringFileInfo/$block/FileDescription 门牌灯设置 安装程序" \
    "StringFileInfo/$block/CompanyName The doorplate-settings authors" \
    "StringFileInfo/$block/LegalCopyright Copyright © 2026 The doorplate-settings authors. MIT License."; do
    grep -qxF "$field" "$work/fields" && pass "$field" || fail "no $field"
done

finish_checks "installer resource" "$work/fields"
