#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The installer under Wine: it installs silently into Program Files with a Start-menu entry,
# an entry under the installed programs with its publisher and size, and the program's licences
# and notices; the program starts from the Start-menu entry and opens its window; the
# uninstaller, silent too, takes all of it away again. Then, on Windows 8.1, it refuses to
# install, with its message or silently.
# Usage: installer.sh SETUP-EXE
set -euo pipefail
setup=$1

source "$(dirname "$0")/../lib/session.sh"
session_at_exit stop_wine
source "$(dirname "$0")/wine_session.sh"
source "$(dirname "$0")/notices.sh"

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
grep -q 'Publisher *REG_SZ *The doorplate-settings authors' "$work/registry" &&
    pass "its publisher: The doorplate-settings authors" || fail "no publisher in the entry"
# The size the list shows is that of the installed files, the uninstaller aside, in KiB.
size=$(sed -n 's/.*EstimatedSize *REG_DWORD *\(0x[0-9a-fA-F]*\).*/\1/p' "$work/registry")
bytes=$(find "$folder" -type f ! -name uninstall.exe -printf '%s\n' |
    awk '{ sum += $1 } END { print sum }')
[ -n "$size" ] && [ $((size)) -eq $(((bytes + 1023) / 1024)) ] &&
    pass "its size: $((size)) KiB, the installed files'" ||
    fail "its size is '$size' KiB, the installed files have $bytes bytes"
check_notices "$folder" installed
# The uninstaller the installer wrote: its resources in Chinese (PRC) too.
wrestool -l "$folder/uninstall.exe" >"$work/uninstaller-resources"
grep -q -- '--type=5 .*--language=2052 ' "$work/uninstaller-resources" &&
    ! grep -qv -- '--language=2052 ' "$work/uninstaller-resources" &&
    pass "the uninstaller's resources are in Chinese (PRC)" ||
    fail "the uninstaller's resources: $(cat "$work/uninstaller-resources")"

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

# On Windows 8.1 the installer says it needs Windows 10, in a message box (its text read from
# Wine's trace of message boxes, as the box's Chinese is drawn with no Chinese font here), and
# installs nothing; silently it ends with ERROR_OLD_WIN_VERSION (1150), which Wine passes to
# Linux as its low byte.
set_windows_version win81
refusal="门牌灯设置需要 Windows 10 或更高版本，无法在此版本的 Windows 上安装。"
WINEDEBUG=+msgbox wine "$setup" >"$work/refusal.log" 2>&1 &
setup_pid=$!
box=$(timeout 30 xdotool search --sync --name '^门牌灯设置 安装$' | head -n 1 || true)
if [ -n "$box" ]; then
    shown=$(sed -n 's/.*trace:msgbox:MSGBOX_OnInit L"\(.*\)"$/\1/p' "$work/refusal.log" |
        perl -CS -pe 's/\\([0-9a-f]{4})/chr(hex $1)/ge')
    [ "$shown" = "$refusal" ] && pass "on Windows 8.1 it says: $shown" ||
        fail "on Windows 8.1 its message is '$shown'"
    xdotool windowfocus --sync "$box" key Return
else
    fail "on Windows 8.1 no message box"
fi
status=0
timeout 30 tail --pid="$setup_pid" -f /dev/null || fail "the installer did not end after its message"
wait "$setup_pid" || status=$?
[ "$status" = $((1150 % 256)) ] && pass "and ends with status 1150 (to Linux: $status)" ||
    fail "after its message the installer ended with status $status"
silent=$(wine cmd /v:on /c "$(winepath -w "$setup") /S & echo status !ERRORLEVEL!" 2>/dev/null |
    tr -d '\r' | tail -n 1 || true)
[ "$silent" = "status 1150" ] && pass "silently it ends with status 1150" ||
    fail "silently it ended with '$silent'"
wineserver --wait
[ ! -e "$folder" ] && [ ! -e "$shortcut" ] && ! wine reg query "$uninstall_key" >/dev/null 2>&1 &&
    pass "and installs nothing" || fail "on Windows 8.1 it installed something"

finish_checks installer
