#include "program.h"

#include <QApplication>
#include <QIcon>

#include "display_check.h"
#include "form1.h"
#include "termination_signals.h"
#include "wayland_decorations.h"

namespace app {

int runSettingsTool(int argc, char** argv, const toolkit::LoadHandler& onLoad) {
    if (!displayAvailable()) return kNoDisplayExitStatus;
    leaveDecorationsToCompositor();
    DisplayFailureGuard guard;
    QApplication application(argc, argv);
    guard.release();
    closeWindowsOnTerminationSignals();
    toolkit::prepareApplication();
    QIcon icon;
    // The sizes a window frame or task bar shows; the 256 px image is for launchers, which
    // take it from the installed icon theme.
    for (int size : {16, 32, 48}) icon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    return toolkit::run(form1::description(), onLoad);
}

}  // namespace app
