// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The program's start, from its command line to the end of its run.
#pragma once

#include "toolkit/run_loop.h"

namespace app {

// The table's fonts as this platform draws them, and the application's name and version; call
// once after QApplication exists.
void prepareApplication();

// Starts Qt as this platform needs it (platform.h), and runs the settings window with the given
// load handler.
int runSettingsTool(int argc, char** argv, const toolkit::LoadHandler& onLoad);

}  // namespace app
