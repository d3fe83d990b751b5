// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Starting without a display ends the program with one clear line, not an abort.
#pragma once

namespace platform {

inline constexpr int kNoDisplayExitStatus = 1;

// False, after saying so on stderr, when no platform could show a window.
bool displayAvailable();

// While it is held, Qt's failure to reach the display ends the program with exit status 1 and
// one line on stderr instead of an abort and a core dump.
class DisplayFailureGuard {
  public:
    DisplayFailureGuard();
    ~DisplayFailureGuard() { release(); }
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
    void release();

  private:
    bool held_ = true;
};

}  // namespace platform
