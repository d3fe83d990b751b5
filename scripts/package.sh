#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sets up a fresh Debian machine, builds the program and makes its Debian package,
# build/doorplate-settings_VERSION_ARCH.deb, whose version names the Debian release it is built
# for: doorplate-settings_1.00-1~deb12u1_amd64.deb on Debian 12, ..._1.00-1~deb13u1_... on 13.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
scripts/build.sh --program-only
# One package in build/, so that build/doorplate-settings_*.deb names this one.
rm -f build/doorplate-settings_*.deb
(cd build && cpack -G DEB)
