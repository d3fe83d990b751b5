#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sets up a fresh Debian 12 machine, builds the program and makes its Debian package,
# build/doorplate-settings_VERSION_ARCH.deb.
#   SOURCE_DATE_EPOCH the date written into the package (default: the commit's)
set -euo pipefail
cd "$(dirname "$0")/.."
# Two builds of one commit give the same bytes: every date in them is the commit's.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
[ -z "$SOURCE_DATE_EPOCH" ] || export SOURCE_DATE_EPOCH
scripts/install-deps.sh package
scripts/build.sh --program-only
# CPack writes the package's own members (debian-binary, control.tar, data.tar) in the modes the
# umask gives.
(cd build && umask 022 && cpack -G DEB)
