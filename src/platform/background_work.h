// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// One piece of work at a time on a thread of its own, beside the main thread.
#pragma once

#include <pthread.h>

namespace platform {

class BackgroundWork {
  public:
    BackgroundWork() = default;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Starts `work` on a thread with a small stack. Where no thread can be made, the work is
    // done at finish() instead, as it would have been without a thread.
    void start(void (*work)());
    // Waits for the work started, or does it now; false when none was started.
    bool finish();

  private:
    void (*work_)() = nullptr;
    pthread_t thread_{};
    bool running_ = false;
};

}  // namespace platform
