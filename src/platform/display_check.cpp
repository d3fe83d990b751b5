// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/display_check.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/resource_limits.h"

namespace platform {
namespace {

constexpr const char* kProgram = "doorplate-settings";

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

QString variable(const char* name, const char* unset) {
    const char* value = std::getenv(name);
    return QString::fromLocal8Bit(value && *value ? value : unset);
}

// The X display the program was told to reach: "-display NAME" (or "--display NAME") on its
// command line, as Qt reads it, or else DISPLAY.
QString& displayOption() {
    static QString name;
    return name;
}

void readDisplayOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            displayOption() = QString::fromLocal8Bit(argv[i + 1]);
}

QString xDisplay() {
    return displayOption().isEmpty() ? variable("DISPLAY", "(none)") : displayOption();
}

// A platform plugin as the user knows it: by the display it reaches.
QString describe(const QString& platform, bool installed) {
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("the Wayland display ") + variable("WAYLAND_DISPLAY", "wayland-0");
    if (platform == QLatin1String("xcb")) return QStringLiteral("the X display ") + xDisplay();
    return QStringLiteral("the platform ") + platform +
           (installed ? QString() : QStringLiteral(" (not installed)"));
}

// What Qt tried, in order, as it reports each platform plugin that failed.
QStringList& tried() {
    static QStringList platforms;
    return platforms;
}

void noteTried(const QString& message) {
    // "Could not load the Qt platform plugin "xcb" in ..." or "Could not find ...".
    const QString quoted = message.section(QLatin1Char('"'), 1, 1);
    if (!message.startsWith(QLatin1String("Could not ")) || quoted.isEmpty()) return;
    tried() << describe(quoted, !message.startsWith(QLatin1String("Could not find")));
}

// Where Qt reported nothing it tried, what the environment points it to.
QStringList triedByEnvironment() {
    QStringList platforms;
    for (const QString& entry : variable("QT_QPA_PLATFORM", "").split(QLatin1Char(';')))
        if (!entry.isEmpty()) platforms << describe(entry.section(QLatin1Char(':'), 0, 0), true);
    if (platforms.isEmpty()) platforms << describe(QStringLiteral("xcb"), true);
    return platforms;
}

QString couldNotBeReached(const QStringList& platforms) {
    if (platforms.size() == 1) return platforms.front() + QStringLiteral(" could not be reached");
    if (platforms.size() == 2)
        return QStringLiteral("neither %1 nor %2 could be reached").arg(platforms[0], platforms[1]);
    return QStringLiteral("none of %1 and %2 could be reached")
        .arg(platforms.mid(0, platforms.size() - 1).join(QStringLiteral(", ")), platforms.back());
}

// Qt's own lines about the display are replaced by one of ours, which names what was tried.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        endIfResourceFailure(message);
        noteTried(message);
        return;
    }
    const QStringList platforms = tried().isEmpty() ? triedByEnvironment() : tried();
    std::fprintf(stderr, "%s: cannot open a window: %s\n", kProgram,
                 qPrintable(couldNotBeReached(platforms)));
    std::fflush(stderr);
    std::_Exit(kNoDisplayExitStatus);
}

// The local socket of an X display ":N", ":N.S" or "unix:N", where a server listens; empty for
// any other display.
std::string localSocket(const QString& display) {
    QString number = display.startsWith(QLatin1String("unix:")) ? display.mid(5)
                     : display.startsWith(QLatin1Char(':'))     ? display.mid(1)
                                                                : QString();
    number = number.section(QLatin1Char('.'), 0, 0);
    bool isNumber = false;
    number.toUInt(&isNumber);
    return isNumber ? "/tmp/.X11-unix/X" + number.toStdString() : std::string();
}

// Made before the guard is held: a signal handler may only read it.
std::string faultSocket;
std::string faultMessage;
struct sigaction previousFaultAction {};

bool listening(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() + 2 > sizeof address.sun_path) return true;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const socklen_t length =
        socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return true;
    const bool reached = connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(probe);
    return reached;
}

// A crash while Qt connects: where the X server has gone away since, the start ends as any
// start that cannot reach the display does; otherwise it is a crash like any other.
void onFaultDuringStart(int) {
    if (!faultSocket.empty() && !listening(faultSocket, true) && !listening(faultSocket, false)) {
        (void)!write(STDERR_FILENO, faultMessage.data(), faultMessage.size());
        _exit(kNoDisplayExitStatus);
    }
    sigaction(SIGSEGV, &previousFaultAction, nullptr);
}

QtMessageHandler previousHandler = nullptr;

}  // namespace

bool displayAvailable(int argc, char** argv) {
    readDisplayOption(argc, argv);
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") ||
        !displayOption().isEmpty())
        return true;
    std::fprintf(stderr, "%s: cannot open a window: no display (DISPLAY is not set)\n", kProgram);
    return false;
}

void ignoreUnusableScaleFactor() {
    const char* name = "QT_SCALE_FACTOR";
    if (!qEnvironmentVariableIsSet(name)) return;
    bool isNumber = false;
    const double factor = qEnvironmentVariable(name).toDouble(&isNumber);
    if (isNumber && std::isfinite(factor) && factor > 0) return;
    std::fprintf(stderr, "%s: QT_SCALE_FACTOR=%s is not a usable scale; the window is drawn at 1\n",
                 kProgram, qgetenv(name).constData());
    qunsetenv(name);
}

bool displayDepthSupported() {
    // Qt paints a window in 15, 16, 24 or 32 bits a pixel, and has no image for fewer.
    constexpr int kLeastDepth = 15;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= kLeastDepth) return true;
    const QString display = QGuiApplication::platformName() == QLatin1String("xcb")
                                ? QStringLiteral("the X display ") + xDisplay()
                                : QStringLiteral("the display");
    std::fprintf(stderr,
                 "%s: cannot open a window: %s has %d-bit colour; the window needs %d bits or "
                 "more (24 bits, as in Xvfb -screen 0 1600x900x24)\n",
                 kProgram, qPrintable(display), screen->depth(), kLeastDepth);
    return false;
}

DisplayFailureGuard::DisplayFailureGuard(int argc, char** argv) {
    readDisplayOption(argc, argv);
    previousHandler = qInstallMessageHandler(onQtMessage);
    faultSocket = localSocket(xDisplay());
    faultMessage = std::string(kProgram) + ": cannot open a window: the X display " +
                   xDisplay().toStdString() + " went away while the program started\n";
    struct sigaction onFault {};
    onFault.sa_handler = onFaultDuringStart;
    sigemptyset(&onFault.sa_mask);
    sigaction(SIGSEGV, &onFault, &previousFaultAction);
}

void DisplayFailureGuard::release() {
    if (!held_) return;
    held_ = false;
    qInstallMessageHandler(previousHandler);
    sigaction(SIGSEGV, &previousFaultAction, nullptr);
}

}  // namespace platform
