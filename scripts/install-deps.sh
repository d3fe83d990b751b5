#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Installs the Debian packages that are missing, as root or through sudo.
# Usage: install-deps.sh build|package|test|clean-root|windows|reproducible
#   build:   what building and opening the program needs
#   package: that, and what building the Debian package needs
#   test:    that, and every tool a test or benchmark uses
#   clean-root: what scripts/check-fresh.sh needs on the host
#   windows: what scripts/build-windows.sh needs: Debian's Qt for its tools and its source, the
#            cross toolchain, the packaging tools, and Wine with the X libraries it loads
#   reproducible: what scripts/check-reproducible.sh needs: both builds' packages, git,
#            libfaketime for the second build's clock, and diffoscope to show a difference
set -euo pipefail

# qt6-wayland: on a Wayland desktop the window is a native Wayland window; wayland-client (from
# libwayland-dev, found by pkg-config) asks the compositor whether it draws window decorations;
# libx11-dev, libxcb1-dev: the program asks an X11 window manager for the window's frame before
# showing it, and first asks on Qt's X connection whether the window manager offers to tell it;
# libfontconfig-dev: the table's font is given its Windows names in fontconfig, which Qt reads.
build=(g++ make cmake pkg-config qt6-base-dev qt6-wayland libwayland-dev libx11-dev libxcb1-dev libfontconfig-dev
    fonts-arphic-uming)
# cpack's Debian generator reads the program's libraries with file and dpkg-shlibdeps.
package=(file dpkg-dev)
# reuse lint takes the files to check from git, which leaves out build/; without git it reads the
# build tree too and fails.
test=(git libbenchmark-dev xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick libx11-dev
    time strace dbus-daemon dbus-session-bus-common binutils-mingw-w64-x86-64 desktop-file-utils
    appstream openbox fluxbox xfwm4 bc weston reuse lintian man-db
    at-spi2-core python3-pyatspi orca speech-dispatcher valgrind
    # GNOME's compositor, run nested in Xvfb, with XWayland, where the program goes on GNOME.
    mutter xwayland)
# KDE's window manager on X11 and its window frame (Breeze); KDE's Wayland compositor, run on a
# virtual output; sway, and cage (a kiosk, run nested in sway), with grim for their screenshots.
# Installed only where the release has them: their tests are skipped elsewhere.
test_where_available=(kwin-x11 kwin-style-breeze kwin-wayland sway cage grim)
clean_root=(debootstrap git xvfb xauth xdotool x11-utils gcc libc6-dev libx11-dev)
windows=(cmake ninja-build qt6-base-dev dpkg-dev perl g++-mingw-w64-x86-64-posix nsis icoutils
    python3-pefile libxml2-utils unzip wine wine64 libxrender1 libxrandr2 libxi6 libxcursor1
    libxfixes3 libxinerama1 libxcomposite1 fonts-arphic-uming xvfb xauth xdotool imagemagick dbus-daemon
    dbus-session-bus-common
    # The Wine tests read the window's state with xwininfo (x11-utils) and the files' kinds
    # with file.
    x11-utils file)
reproducible=(git faketime diffoscope-minimal)

case "${1:-}" in
    build) packages=("${build[@]}") ;;
    package) packages=("${build[@]}" "${package[@]}") ;;
    test) packages=("${build[@]}" "${package[@]}" "${test[@]}") ;;
    clean-root) packages=("${clean_root[@]}") ;;
    windows) packages=("${windows[@]}") ;;
    reproducible) packages=("${build[@]}" "${package[@]}" "${windows[@]}" "${reproducible[@]}") ;;
    *) echo "usage: $0 build|package|test|clean-root|windows|reproducible" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q '^install ok installed$'; }
missing=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
optional=()
if [ "$1" = test ]; then
    for package in "${test_where_available[@]}"; do installed "$package" || optional+=("$package"); done
fi
[ ${#missing[@]} -eq 0 ] && [ ${#optional[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt may be at work on the same machine: wait for it rather than fail.
apt=(apt-get -o DPkg::Lock::Timeout=900 -qq)
"${as_root[@]}" "${apt[@]}" update
for package in "${optional[@]}"; do
    apt-cache show --no-all-versions "$package" >/dev/null 2>&1 && missing+=("$package") ||
        echo "Not in this release, left out: $package"
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
"${as_root[@]}" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
