#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sets up a fresh Debian 12 or 13 machine, builds the program and makes its Debian package,
# build/doorplate-settings_VERSION_ARCH.deb, whose version names the Debian release it is built
# for: doorplate-settings_1.00-1~deb12u1_amd64.deb on Debian 12, ..._1.00-1~deb13u1_... on 13.
#   SOURCE_DATE_EPOCH the date written into the package (default: the commit's)
set -euo pipefail
cd "$(dirname "$0")/.."
# Two builds of one commit give the same bytes: every date in them is the commit's.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
[ -z "$SOURCE_DATE_EPOCH" ] || export SOURCE_DATE_EPOCH
scripts/install-deps.sh package
scripts/build.sh --program-only
# One package in build/, so that build/doorplate-settings_*.deb names this one. CPack writes the
# package's own members (debian-binary, control.tar, data.tar) in the modes the umask gives.
rm -f build/doorplate-settings_*.deb
(cd build && umask 022 && cpack -G DEB)
