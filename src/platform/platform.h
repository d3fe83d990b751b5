// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// What differs between the platforms the program is built for. Each platform has its own
// platform_<name>.cpp and the build compiles the one of its target: no other file asks which
// platform it is on.
#pragma once

#include <QApplication>
#include <memory>

namespace platform {

// The application object, made the way this platform needs it. Where no window can be shown
// at all, the program ends here, with one line on stderr that says why. Where reading the
// system's fonts takes long, it has started on a thread of its own when this returns.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

// Gives the table's font, "宋体" (SimSun), the font this platform draws it with, once the
// platform has read its fonts. Call it before anything opens a font or asks Qt's font
// database, and once.
void provideTableFont();

}  // namespace platform
