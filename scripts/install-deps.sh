#!/usr/bin/env bash
# Installs the Debian packages that are missing, as root or through sudo.
# Usage: install-deps.sh build|test
set -euo pipefail

# qt6-wayland: on a Wayland desktop the window is a native Wayland window.
packages=(g++ make cmake pkg-config qt6-base-dev qt6-wayland libwayland-dev fonts-arphic-uming
    libbenchmark-dev)
if [ "${1:-build}" = test ]; then
    packages+=(xvfb xauth xdotool x11-utils imagemagick libx11-dev time
        binutils-mingw-w64-x86-64 desktop-file-utils appstream dpkg-dev strace openbox weston)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
