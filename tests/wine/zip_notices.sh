#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The doorplate-settings authors
# The portable zip's licences and notices (check_notices), in the folder it unpacks into.
# Usage: zip_notices.sh ZIP
set -euo pipefail
zip=$1
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/notices.sh"

unzip -q "$zip" -d "$work"
check_notices "$work/$(basename "$zip" .zip)" zip
finish_checks notice
