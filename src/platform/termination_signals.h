// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The end of a session, kill, or Ctrl+C in a terminal: the window closes as if asked to, and
// the program ends normally (nothing is to be saved, so there is nothing else to do). POSIX
// only.
#pragma once

namespace platform {

// From now on SIGTERM, SIGINT and SIGHUP close every window of the application from its event
// loop, as a close request would; a signal that was ignored when the program started (nohup)
// stays ignored. Call once, after QApplication exists.
void closeWindowsOnTerminationSignals();

}  // namespace platform
