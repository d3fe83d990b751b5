#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# Redraws res/app.ico and res/icons/*.png from res/make_icons.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
build/make_icons res
echo "wrote res/app.ico and res/icons/"
