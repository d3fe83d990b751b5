// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/background_work.h"

#include <cstddef>

namespace platform {

void BackgroundWork::start(void (*work)()) {
    finish();
    work_ = work;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    // The default would take 8 MiB of address space, against a limit the program is run under.
    pthread_attr_setstacksize(&attributes, std::size_t{1} << 20);
    running_ = pthread_create(
                   &thread_, &attributes,
                   [](void* work) -> void* {
                       reinterpret_cast<void (*)()>(work)();
                       return nullptr;
                   },
                   reinterpret_cast<void*>(work)) == 0;
    pthread_attr_destroy(&attributes);
}

bool BackgroundWork::finish() {
    if (!work_) return false;
    if (running_)
        pthread_join(thread_, nullptr);
    else
        work_();
    work_ = nullptr;
    running_ = false;
    return true;
}

}  // namespace platform
