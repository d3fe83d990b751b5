// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/display_check.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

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

// A platform plugin as the user knows it: by the display it reaches.
QString describe(const QString& platform, bool installed) {
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("the Wayland display ") + variable("WAYLAND_DISPLAY", "wayland-0");
    if (platform == QLatin1String("xcb"))
        return QStringLiteral("the X display ") + variable("DISPLAY", "(none)");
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
        noteTried(message);
        return;
    }
    const QStringList platforms = tried().isEmpty() ? triedByEnvironment() : tried();
    std::fprintf(stderr, "%s: cannot open a window: %s\n", kProgram,
                 qPrintable(couldNotBeReached(platforms)));
    std::fflush(stderr);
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
    qInstallMessageHandler(nullptr);
}

}  // namespace platform
