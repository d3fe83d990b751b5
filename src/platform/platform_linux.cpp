// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include <QFont>
#include <QStringList>
#include <cstdlib>

#include "platform/display_check.h"
#include "platform/platform.h"
#include "platform/termination_signals.h"
#include "platform/wayland_decorations.h"
#include "platform/x11_frame_extents.h"
#include "table/table_font.h"

namespace platform {

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    if (!displayAvailable()) std::exit(kNoDisplayExitStatus);
    leaveDecorationsToCompositor();
    DisplayFailureGuard guard;
    auto application = std::make_unique<QApplication>(argc, argv);
    guard.release();
    closeWindowsOnTerminationSignals();
    static X11FrameExtents frameExtents;
    toolkit::setFrameEnquiry(&frameExtents);
    return application;
}

void provideTableFont() {
    // Debian has no SimSun; AR PL UMing CN has the same metrics.
    const QStringList song{QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(
        QString::fromUtf8(table::kTableFamily.data(), qsizetype(table::kTableFamily.size())), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
}

}  // namespace platform
