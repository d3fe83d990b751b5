// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Starting without a display ends the program with one clear line, not an abort.
#pragma once

namespace platform {

inline constexpr int kNoDisplayExitStatus = 1;

// False, after saying so on stderr, when no platform could show a window. The command line is
// the program's, before Qt takes its options from it: "-display NAME" names the X display.
bool displayAvailable(int argc, char** argv);

// A QT_SCALE_FACTOR that is no scale (zero, negative, not a finite number) is dropped, with a
// one-line warning: the window is drawn at scale 1 instead of at none.
void ignoreUnusableScaleFactor();

// False, after saying so on stderr, when the display draws in fewer colours than Qt can paint
// a window in (an 8-bit display).
bool displayDepthSupported();

// While it is held, Qt's failure to reach the display ends the program with exit status 1 and
// one line on stderr instead of an abort and a core dump; so does a crash while the X server
// has gone away (Qt reads replies from a broken connection as if they came).
class DisplayFailureGuard {
  public:
    DisplayFailureGuard(int argc, char** argv);
    ~DisplayFailureGuard() { release(); }
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
    void release();

  private:
    bool held_ = true;
};

}  // namespace platform
