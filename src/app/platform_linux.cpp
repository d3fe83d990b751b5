/*
 * Checks for a display, builds the QApplication under the failure guard, and redirects the table's
 * font names.
 */
#include <QFont>
#include <QStringList>
#include <cstdlib>

#include "display_check.h"
#include "platform.h"
#include "termination_signals.h"
#include "wayland_decorations.h"

namespace platform {

// argc must outlive the returned application, which keeps the reference.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    if (!app::displayAvailable()) std::exit(app::kNoDisplayExitStatus);
    app::leaveDecorationsToCompositor();
    app::DisplayFailureGuard guard;
    auto application = std::make_unique<QApplication>(argc, argv);
    guard.release();
    app::closeWindowsOnTerminationSignals();
    return application;
}

void provideTableFont() {
    // Debian has no SimSun; AR PL UMing CN has the same metrics.
    const QStringList song{QStringLiteral("AR PL UMing CN")};
    // Substitution goes by the family name asked for, so both spellings are needed.
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
}

}  // namespace platform
