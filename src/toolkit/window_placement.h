// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Where the window goes on its screen: whole, its frame and title bar included, and centred.
#pragma once

#include <QSize>

class QWidget;

namespace toolkit {

// Shows a top-level window at the largest size up to `largest` that the screen can show with
// the window's frame, centred frame and all. The frame is the platform's and known only once
// the window is framed, which may be after it is shown: the window is placed again then.
void showPlaced(QWidget* window, QSize largest);

}  // namespace toolkit
