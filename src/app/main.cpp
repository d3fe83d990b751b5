// doorplate-settings: the settings tool of the door-plate indicator light.
#include <QApplication>
#include <QIcon>

#include "display_check.h"
#include "form1.h"
#include "termination_signals.h"
#include "toolkit.h"
#include "wayland_decorations.h"

int main(int argc, char** argv) {
    if (!app::displayAvailable()) return app::kNoDisplayExitStatus;
    app::leaveDecorationsToCompositor();
    app::DisplayFailureGuard guard;
    QApplication application(argc, argv);
    guard.release();
    app::closeWindowsOnTerminationSignals();
    toolkit::prepareApplication();
    QIcon icon;
    // The sizes a window frame or task bar shows; the 256 px image is for launchers, which
    // take it from the installed icon theme.
    for (int size : {16, 32, 48}) icon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    return toolkit::run(form1::description(), form1::load);
}
