#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The installer under Wine: it installs silently into Program Files with a Start-menu entry
# and an entry under the installed programs; the program starts from the Start-menu entry and
# opens its window; the uninstaller, silent too, takes all of it away again.
# Usage: installer.sh SETUP-EXE
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'stop_wine; [ -n "${E2E_KEEP:-}" ] || rm -rf "$work"' EXIT

source "$(dirname "$0")/../lib/checks.sh"
source "$(dirname "$0")/wine_session.sh"

start_wine "$work"
folder="$WINEPREFIX/drive_c/Program Files/doorplate-settings"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/门牌灯设置.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\doorplate-settings'

# The installer and, after it, whatever it started.
wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the installer ended with status $?"
wineserver --wait
for file in doorplate-settings.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ "$failures" -eq 0 ] && pass "installed into Program Files"
# The Start-menu entry: a shortcut whose target is the installed program (its link information's
# local path) and whose icon is the program's own first icon (an icon location, index 0).
program='C:\Program Files\doorplate-settings\doorplate-settings.exe'
if [ -f "$shortcut" ]; then
    x86_64-w64-mingw32-strings -a "$shortcut" | grep -qxF "$program" &&
        pass "Start-menu entry 门牌灯设置 starts $program" ||
        fail "the Start-menu entry does not start $program"
    flags=$(od -An -tu4 -j 20 -N 4 "$shortcut")
    index=$(od -An -td4 -j 56 -N 4 "$shortcut")
    x86_64-w64-mingw32-strings -a -e l "$shortcut" | grep -qF "$program" &&
        [ $((flags & 0x40)) -ne 0 ] && [ "$index" -eq 0 ] &&
        pass "its icon is the program's first icon" || fail "its icon is not the program's"
else
    fail "no Start-menu entry 门牌灯设置"
fi
wine reg query "$uninstall_key" >"$work/registry" 2>&1 || true
grep -q 'DisplayVersion.*1\.00' "$work/registry" && grep -q 'UninstallString.*uninstall\.exe' \
    "$work/registry" && pass "listed under the installed programs, version 1.00" ||
    fail "not listed under the installed programs: $(cat "$work/registry")"

# The program, started the way the Start menu starts it ("start" waits for it and ends with
# its status).
start_windows_program start /wait /unix "$shortcut"
check_client_area
close_with_alt_f4
timeout 30 wineserver --wait || fail "Windows processes still run 30 s after the program ended"

# The uninstaller runs a copy of itself from the temporary folder: wait for that too.
wine "C:\\Program Files\\doorplate-settings\\uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
    fail "the uninstaller ended with status $?"
wineserver --wait
[ ! -e "$folder" ] && pass "the program's folder is gone" ||
    fail "left behind: $(cd "$folder" && find . -mindepth 1)"
[ ! -e "$shortcut" ] && pass "the Start-menu entry is gone" || fail "the Start-menu entry is left"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "still listed under the installed programs" ||
    pass "no longer listed under the installed programs"

finish_checks installer
