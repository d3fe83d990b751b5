#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Sets up a fresh Debian 12 or 13 machine, builds, and runs every test: the whole suite, then the
# offscreen tests again in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh
(cd build && ctest --output-on-failure -j 2)

werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build-sanitize -DDOORPLATE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDOORPLATE_WERROR="$werror" >/dev/null
cmake --build build-sanitize -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
cd build-sanitize
ctest --output-on-failure -j 2 -L offscreen
