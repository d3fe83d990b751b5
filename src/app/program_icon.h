// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The application icon, a door-number plate with its signal light: the drawing is the icon's
// only source, for the window at run time and for the icon files (res/make_icons.cpp).
#pragma once

#include <QImage>

namespace app {

// The plate drawn size x size pixels over transparency; smooth: antialiased, as the window and
// the icon theme show it, not as the Windows icon group's few colours.
QImage drawProgramIcon(int size, bool smooth);

}  // namespace app
