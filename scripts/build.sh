#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Configures and builds into build/: the program with its tests and benchmarks, or with
# --program-only the program alone, which needs no test tool.
# Usage: build.sh [--program-only]
set -euo pipefail
cd "$(dirname "$0")/.."
testing=ON
[ "${1:-}" = --program-only ] && testing=OFF
# In CI a warning fails the build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$testing" \
    -DDOORPLATE_WERROR="$werror" >/dev/null
cmake --build build -j "$(nproc)"
