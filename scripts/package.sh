#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sets up a fresh Debian 12 or 13 machine, builds the program and makes its Debian package,
# build/doorplate-settings_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
scripts/build.sh --program-only
(cd build && cpack -G DEB)
