#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Builds the Windows program on Debian 12 and tests it under Wine. Qt for Windows is built from
# Debian's own source of the installed Qt, once, into a cache outside the repo; then the program
# is cross-built from the same CMake project into build-windows/, its portable zip and its
# installer go to build-windows/packages/, and the Wine tests run. Installs what it needs, as
# root or through sudo. With --packages-only it builds the program and its packages, no tests;
# with --qt-only it only makes sure that Qt for Windows is in the cache.
#   SOURCE_DATE_EPOCH the date written into the packages (default: the commit's)
#   DOORPLATE_CACHE  where Qt for Windows is kept (default /var/cache/doorplate-settings)
#   DOORPLATE_JOBS   parallel compile jobs (default: every core this script may use)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
testing=ON
qt_only=
case "${1:-}" in
    --packages-only) testing=OFF ;;
    --qt-only) qt_only=yes ;;
esac

# Qt for Windows is the host's Qt version, built from its Debian source: 6.4.2 on Debian 12,
# the one this build and its tests are made and tried with (CI runs it on Debian 12). Debian 13
# has 6.8.2, whose Windows style comes as another plugin (qmodernwindowsstyle, not
# qwindowsvistastyle) and whose build is not tried: such a host stops here, before installing
# anything or spending a quarter of an hour on Qt.
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null ||
    apt-cache policy qt6-base-dev | awk '$1 == "Candidate:" { print $2 }')
case "$host_qt" in
    6.4.*) echo "build-windows: Qt for Windows $host_qt, from the source of the host's Qt" ;;
    *)
        echo "build-windows: the host's Qt is ${host_qt:-unknown}; the Windows build is made with Qt 6.4 (Debian 12) only" >&2
        exit 2
        ;;
esac
scripts/install-deps.sh windows
# Two builds of one commit give the same bytes: every date in them is the commit's.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
[ -z "$SOURCE_DATE_EPOCH" ] || export SOURCE_DATE_EPOCH

cache=${DOORPLATE_CACHE:-/var/cache/doorplate-settings}
jobs=${DOORPLATE_JOBS:-$(nproc)}
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
compiler=x86_64-w64-mingw32-g++-posix
# Where the host Qt's CMake packages are; a cross build does not look in multiarch folders.
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
qt_package=$(dpkg-query -W -f='${source:Package}' qt6-base-dev)
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
# configure's options, comments dropped: plain words, split on purpose.
qt_options=$(sed 's/#.*//' scripts/windows-qt.options)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
seconds_since() { echo $(($(date +%s) - $1)); }

# A Qt built with other options, another toolchain or from another source is another cache.
qt_key=$({
    echo "$qt_version"
    echo "$qt_options"
    cat "$toolchain"
    "$compiler" --version | head -n 1
} | sha256sum | cut -c 1-12)
qt_dir=$cache/qt-windows-$qt_version-$qt_key
qt_prefix=$qt_dir/prefix

qt_complete() {
    [ -f "$qt_dir/complete" ] || return 1
    local file
    for file in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll plugins/platforms/qwindows.dll \
        plugins/styles/qwindowsvistastyle.dll lib/cmake/Qt6/Qt6Config.cmake; do
        [ -f "$qt_prefix/$file" ] || return 1
    done
}

# Debian's source package of the installed Qt, with Debian's patches applied, into $1. Its
# deb-src entries live in a private apt configuration; the machine's own stays as it is.
fetch_qt_source() {
    local apt=$qt_dir/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources" "$apt/download"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            >"$apt/sources/debian-src.sources"
    fi
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources/debian-src.list"
    fi
    cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
EOF
    # apt's download user could not write into the private folders.
    [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >>"$apt/apt.conf"
    APT_CONFIG=$apt/apt.conf apt-get update -qq
    (cd "$apt/download" && APT_CONFIG=$apt/apt.conf apt-get source -qq "$qt_package=$qt_version")
    mv "$(find "$apt/download" -mindepth 1 -maxdepth 1 -type d)" "$1"
    rm -rf "$apt"
}

build_qt() {
    echo "Building Qt for Windows ($qt_version, $jobs jobs) into $qt_dir"
    local start source=$qt_dir/source build=$qt_dir/build
    start=$(date +%s)
    rm -rf "$qt_dir"
    mkdir -p "$build"
    fetch_qt_source "$source" >"$qt_dir/source.log" 2>&1 || {
        cat "$qt_dir/source.log"
        return 1
    }
    # The DLLs' link times (and whatever else Qt dates) are those of Qt's source, not the day
    # the cache was made, so that another cache of the same Qt holds the same DLLs.
    local -x SOURCE_DATE_EPOCH
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
    # shellcheck disable=SC2086
    (cd "$build" && "$source/configure" -prefix "$qt_prefix" $qt_options -- \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir") \
        >"$qt_dir/configure.log" 2>&1 || {
        tail -n 40 "$qt_dir/configure.log"
        return 1
    }
    cmake --build "$build" --parallel "$jobs" >"$qt_dir/build.log" 2>&1 || {
        grep -A 20 '^FAILED' "$qt_dir/build.log" | head -n 60
        return 1
    }
    cmake --install "$build" --strip >"$qt_dir/install.log"
    rm -rf "$source" "$build"
    echo "$(seconds_since "$start") s for fetching, configuring and building Qt" >"$qt_dir/complete"
    cat "$qt_dir/complete"
}

if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
    as_root mkdir -p "$cache"
    as_root chown "$(id -u):$(id -g)" "$cache"
fi
# One build of a Qt at a time; a second run waits for it and then finds it in the cache.
exec 9>"$cache/.lock"
flock 9
if qt_complete; then
    echo "Qt for Windows from the cache: $qt_prefix"
else
    build_qt
fi
flock -u 9
[ -z "$qt_only" ] || exit 0

start=$(date +%s)
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$testing" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DCMAKE_FIND_ROOT_PATH="$qt_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    -DDOORPLATE_QT_SOURCE="$qt_package $qt_version" >/dev/null
cmake --build build-windows --parallel "$jobs"
cmake --build build-windows --target windows_packages
echo "$(seconds_since "$start") s for building the program and its packages"
[ "$testing" = OFF ] || (cd build-windows && ctest --output-on-failure -j 2)
