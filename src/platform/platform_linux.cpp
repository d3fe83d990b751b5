// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QSize>
#include <QStringList>
#include <QVersionNumber>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <semaphore>

#include "platform/background_work.h"
#include "platform/display_check.h"
#include "platform/font_alias.h"
#include "platform/heap_tuning.h"
#include "platform/platform.h"
#include "platform/resource_limits.h"
#include "platform/termination_signals.h"
#include "platform/wayland_decorations.h"
#include "platform/window_system_choice.h"
#include "platform/x11_frame_extents.h"
#include "table/table_font.h"
#include "toolkit/form.h"

namespace platform {

namespace {

// Qt 6.4 asks whether a screen reader is on (org.a11y.Status IsEnabled or ScreenReaderEnabled)
// only at start and when the accessibility bus appears, and never hears of a change after:
// Orca turns IsEnabled on just after it has started the bus, or long after the program
// started, and the program would stay unseen. Qt's documented alternative to those properties
// is QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the program joins whatever accessibility bus there is,
// as Qt does anyway on X11 when the bus already runs (its address on the root window). A
// setting of the user's, either way, stays.
void joinAccessibilityBus() {
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

// Qt's usual event loop on Linux is glib's, which writes to its wake-up counter for every
// event posted, woken or not: each widget posts one event as it is made and one as it is
// shown, two system calls a widget on the way to the first frame (1,068 when the window had 519
// widgets, about 1 ms). Qt's own loop writes once until it has woken. Nothing here needs glib's
// loop: there is no GTK dialog, and D-Bus, input methods and accessibility go through Qt's own.
// A setting of the user's stays.
void useQtEventLoop() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

// A display server that goes away while the program writes to it (xcb and Xlib write to the X
// socket with plain writes) would end the program by SIGPIPE, with no word of why: the write
// fails instead, and the window system's own handling ends the program with status 1 and says
// the display is gone (seen once in thirty kills of the X server just after start, on Debian
// 13). The program writes to no pipe whose reader may go.
void failWritesToClosedConnections() {
    std::signal(SIGPIPE, SIG_IGN);
}

// A Wayland compositor holds a window to its size limits with the decorations Qt draws. Qt 6.4
// passes the limits on as they are, the client area's, so the program adds the frame itself;
// Qt 6.8 adds its decorations itself, and the frame added twice let the window grow past the
// table by the frame and its shadow (1344x733 for a frame of 1322x673 under mutter 48).
// Debian 12 has 6.4 and Debian 13 6.8; the releases between were not tried.
bool waylandLimitsNeedFrame() {
    return QLibraryInfo::version() < QVersionNumber(6, 8);
}

// Without the table's font the window still opens, in whatever font fontconfig offers; the
// user is told what to install, and whether the captions can be read meanwhile.
void tellWhenTableFontIsMissing(const QString& family) {
    if (QFontDatabase::hasFamily(family)) return;
    bool anyChinese = false;
    for (const QString& each : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
        anyChinese = anyChinese || !QFontDatabase::isPrivateFamily(each);
    std::fprintf(stderr,
                 "doorplate-settings: the table's font %s is missing (Debian: apt-get install "
                 "fonts-arphic-uming); %s\n",
                 qPrintable(family),
                 anyChinese ? "the table is drawn in another Chinese font"
                            : "no installed font has Chinese characters, so the captions show "
                              "as empty boxes");
}

void nameTableFont() {
    // Debian has no SimSun; AR PL UMing CN has the same metrics. Named "宋体" and "SimSun" in
    // fontconfig, it is found under those names at the first look. A substitute is looked for
    // only after the family itself was not found, and that miss asks fontconfig for fallback
    // families: the whole font list sorted, for each script and size (some 13 M instructions
    // before the first frame).
    const char* uming = "AR PL UMing CN";
    if (nameFontAlso(uming, {table::kTableFamily, "SimSun"})) return;
    const QString family = QString::fromUtf8(uming);
    tellWhenTableFontIsMissing(family);
    const QStringList song{family};
    QFont::insertSubstitutions(
        QString::fromUtf8(table::kTableFamily.data(), qsizetype(table::kTableFamily.size())), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
}

// The table's font, and Qt's font database filled from fontconfig: some 7 M instructions that
// need the application, done beside the building and loading of the window. Qt's font database
// may be asked from any thread, and the main thread opens no font until provideTableFont.
void prepareFontsForQt() {
    nameTableFont();
    QFontDatabase::hasFamily(
        QString::fromUtf8(table::kTableFamily.data(), qsizetype(table::kTableFamily.size())));
}

// The fonts' start, away from the main thread: fontconfig's configuration and caches as Qt
// connects to the display, then Qt's font database, which needs the application, as the window
// is built and loaded.
BackgroundWork fontWork;
std::binary_semaphore applicationReady{0};
bool applicationMade = false;  // written before applicationReady is released

void prepareFonts() {
    readFontConfiguration();
    applicationReady.acquire();
    if (applicationMade) prepareFontsForQt();
}

// Then, while the window is still being built, the thread maps in the heap it will fill.
void workBesideMainThread() {
    prepareFonts();
    if (applicationMade) mapHeapAhead();
}

}  // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    tuneHeap();
    failWritesToClosedConnections();
    if (!resourcesSuffice()) std::exit(kResourceExitStatus);
    endOnResourceFailure();
    if (!displayAvailable(argc, argv)) std::exit(kNoDisplayExitStatus);
    ignoreUnusableScaleFactor();
    chooseWindowSystem();
    const bool compositorFrames = leaveDecorationsToCompositor();
    joinAccessibilityBus();
    useQtEventLoop();
    fontWork.start(workBesideMainThread);
    DisplayFailureGuard guard(argc, argv);
    auto application = std::make_unique<QApplication>(argc, argv);
    guard.release();
    if (!displayDepthSupported()) {
        application.reset();
        applicationReady.release();
        fontWork.finish();
        std::exit(kNoDisplayExitStatus);
    }
    applicationMade = true;
    applicationReady.release();
    closeWindowsOnTerminationSignals();
    toolkit::setFontOpeningHooks({serveLargeTemporariesFromHeap, mapLargeTemporariesApart});
    static X11FrameExtents frameExtents;
    toolkit::setFrameEnquiry(&frameExtents);
    if (!QGuiApplication::platformName().startsWith("wayland")) return application;
    if (compositorFrames)
        toolkit::setUntoldFrameRoom(QSize(kCompositorFrameRoom.across, kCompositorFrameRoom.down));
    else
        toolkit::setSizeLimitsIncludeFrame(waylandLimitsNeedFrame());
    return application;
}

void provideTableFont() {
    if (!fontWork.finish()) nameTableFont();
}

}  // namespace platform
