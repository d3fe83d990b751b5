// The program's start, from its command line to the end of its run.
#pragma once

#include "run_loop.h"

namespace app {

// Starts Qt as this platform needs it (platform.h), and runs the settings window with the given
// load handler.
int runSettingsTool(int argc, char** argv, const toolkit::LoadHandler& onLoad);

}  // namespace app
