// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/platform.h"

namespace platform {

// A Windows program always has a desktop to open its window on, and QApplication picks the
// system's own style by itself.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}

// Windows has SimSun and knows it by both names, "宋体" and "SimSun".
void provideTableFont() {}

}  // namespace platform
