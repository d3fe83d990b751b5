// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace platform {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The signal handler's end of the pair, and the event loop's.
int signalEnd = -1;
int loopEnd = -1;

// All a signal handler may safely do: a byte into the pair, for the event loop to find.
void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalEnd, &byte, 1);
    errno = saved;
}

void onSignalArrived() {
    char bytes[16];
    while (::read(loopEnd, bytes, sizeof bytes) > 0) {
    }
    QApplication::closeAllWindows();
}

bool ignoredAtStart(int signal) {
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void closeWindowsOnTerminationSignals() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return;
    signalEnd = ends[0];
    loopEnd = ends[1];
    auto* notifier = new QSocketNotifier(loopEnd, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, onSignalArrived);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        if (!ignoredAtStart(signal)) ::sigaction(signal, &action, nullptr);
}

}  // namespace platform
