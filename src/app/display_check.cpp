/*
 * Ends a start without a reachable display in one line on stderr. displayAvailable() only reads
 * the environment; a named but dead display surfaces later as a fatal Qt message, which
 * DisplayFailureGuard's handler turns into an exit.
 */
#include "display_check.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

constexpr const char* kProgram = "doorplate-settings";

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt's own lines about the display are replaced by one of ours.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open a window: the display %s could not be reached\n",
                 kProgram, display && *display ? display : "(none)");
    std::fflush(stderr);
    // Leaves before Qt's own abort, running no destructors or exit handlers.
    std::_Exit(kNoDisplayExitStatus);
}

}  // namespace

bool displayAvailable() {
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return true;
    std::fprintf(stderr, "%s: cannot open a window: no display (DISPLAY is not set)\n", kProgram);
    return false;
}

DisplayFailureGuard::DisplayFailureGuard() {
    qInstallMessageHandler(onQtMessage);
}

void DisplayFailureGuard::release() {
    if (!held_) return;
    held_ = false;
    // Null brings back Qt's default handler, not an earlier custom one.
    qInstallMessageHandler(nullptr);
}

}  // namespace app
