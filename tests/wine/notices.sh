# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sourced by the tests of the Windows packages. check_notices FOLDER WHERE: the program's folder
# (unpacked from the zip, or installed) carries its licence, NOTICES.txt with every DLL in it,
# the version and Debian source of the Qt it holds, and the full texts of the licences. The
# versions expected are read from this build machine's Debian packages, which the build took
# them from. The sourcing test defines pass and fail.
check_notices() {
    local folder=$1 where=$2 notices=$1/NOTICES.txt
    [ -f "$folder/LICENSE.txt" ] && grep -qx 'MIT License' "$folder/LICENSE.txt" &&
        grep -qF 'Copyright (c) 2026 The doorplate-settings authors' "$folder/LICENSE.txt" &&
        pass "$where: LICENSE.txt, the program's MIT licence" || fail "$where: no MIT LICENSE.txt"
    [ -f "$notices" ] || { fail "$where: no NOTICES.txt"; return; }

    # Every DLL the folder holds is named, as the folder's Windows path, in the notices.
    local dll named=0
    while read -r dll; do
        grep -qF "${dll//\//\\}" "$notices" && named=$((named + 1)) ||
            fail "$where: NOTICES.txt does not name $dll"
    done < <(cd "$folder" && find . -name '*.dll' -printf '%P\n' | sort)
    [ "$named" -ge 8 ] && pass "$where: NOTICES.txt names all $named DLLs" ||
        fail "$where: only $named DLLs named"

    local qt_source qt_version
    qt_source=$(dpkg-query -W -f='${source:Package}=${source:Version}' qt6-base-dev)
    qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev | sed 's/[+~-].*//')
    # The text as one line: a sentence may break anywhere.
    local text
    text=$(tr -s ' \n' ' ' <"$notices")
    grep -qF "Qt $qt_version" "$notices" && grep -qF "apt-get source $qt_source" <<<"$text" &&
        pass "$where: Qt $qt_version and its source, $qt_source" ||
        fail "$where: NOTICES.txt lacks Qt $qt_version or its source $qt_source"
    grep -qF -- '-no-feature-sizegrip' "$notices" &&
        grep -qF 'you may put other builds' <<<"$text" &&
        pass "$where: Qt's configure options, and that its DLLs may be replaced" ||
        fail "$where: NOTICES.txt lacks Qt's configure options or the word on replacing it"

    # The licence texts, each by its title and version line, and the Debian copyright files.
    local file title
    while IFS='|' read -r file title; do
        [ -f "$folder/licenses/$file" ] && grep -qF "$title" "$folder/licenses/$file" &&
            pass "$where: licenses\\$file ($title)" || fail "$where: no licenses\\$file with $title"
    done <<'EOF'
LGPL-3.0.txt|GNU LESSER GENERAL PUBLIC LICENSE
LGPL-3.0.txt|Version 3, 29 June 2007
GPL-3.0.txt|GNU GENERAL PUBLIC LICENSE
GPL-3.0.txt|Version 3, 29 June 2007
GCC-exception-3.1.txt|GCC RUNTIME LIBRARY EXCEPTION
GCC-exception-3.1.txt|Version 3.1, 31 March 2009
GCC-exception-3.1.txt|2. No Weakening of GCC Copyleft.
qt6-base-copyright.txt|Upstream-Name: qtbase-everywhere-src
mingw-w64-copyright.txt|Files: mingw-w64-libraries/winpthreads/*
gcc-mingw-w64-copyright.txt|GCC RUNTIME LIBRARY EXCEPTION
EOF
    grep -qF 'Permission is hereby granted' "$notices" &&
        grep -qF 'Copyright (c) 2011-2016 mingw-w64 project' <<<"$text" &&
        pass "$where: libwinpthread's MIT licence in NOTICES.txt" ||
        fail "$where: NOTICES.txt lacks libwinpthread's licence"
}
