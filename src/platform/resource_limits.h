// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Too little of what a process may have (memory, threads, file descriptors) ends the program
// with one line that says so, never a hang: Qt waits for ever on a thread that could not be
// made, and GLib stops with a trap on a file it could not open.
#pragma once

#include <QString>

namespace platform {

inline constexpr int kResourceExitStatus = 1;

// False, after saying so on stderr, when the process may not open the file descriptors or use
// the address space the window needs (a soft limit below it is raised up to the hard limit
// first) or cannot make a thread.
bool resourcesSuffice();

// From now on, a thread that cannot be made or memory that cannot be had ends the program with
// one line on stderr and kResourceExitStatus.
void endOnResourceFailure();

// Ends the program as above when Qt's message says a thread could not be made, or a widget had
// nothing to be painted on; for a message handler of its own to ask.
void endIfResourceFailure(const QString& message);

}  // namespace platform
