// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/resource_limits.h"

#include <pthread.h>
#include <sys/resource.h>

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

namespace platform {
namespace {

constexpr const char* kProgram = "doorplate-settings";

// Measured: the window at rest holds 7 descriptors (the display, the session bus, the signal
// pipe, the event loops' wake-ups of the main thread and Qt's own threads) and one more for
// each thread Qt's image scaling starts, up to one a processor; fontconfig and an
// accessibility bus open more for a moment.
rlim_t descriptorsNeeded() {
    return 24 + std::max(1U, std::thread::hardware_concurrency());
}

// Measured with ulimit -v on Debian 12 and 13: the window opens from about 110 MiB of address
// space on; below it Qt fails where it cannot say so, with SIGSEGV in its screen and font code
// (every start at 105,000 KiB). Too little is refused at start, with a margin.
constexpr rlim_t kAddressSpaceNeeded = rlim_t{160} << 20;

[[noreturn]] void endFor(const char* what) {
    std::fprintf(stderr, "%s: cannot run: %s\n", kProgram, what);
    std::fflush(stderr);
    std::_Exit(kResourceExitStatus);
}

void sayThreadFailed(const char* reason) {
    std::fprintf(stderr,
                 "%s: cannot run: a thread could not be made (%s): too little memory (ulimit -v) "
                 "or too many processes (ulimit -u)\n",
                 kProgram, reason);
    std::fflush(stderr);
}

bool enoughDescriptors() {
    rlimit limit{};
    const rlim_t needed = descriptorsNeeded();
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed) return true;
    if (limit.rlim_max >= needed) {
        limit.rlim_cur = needed;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0) return true;
    }
    std::fprintf(stderr,
                 "%s: cannot run: only %llu file descriptors may be open (ulimit -n); the window "
                 "needs %llu\n",
                 kProgram, static_cast<unsigned long long>(limit.rlim_max),
                 static_cast<unsigned long long>(needed));
    return false;
}

bool enoughAddressSpace() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= kAddressSpaceNeeded)
        return true;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= kAddressSpaceNeeded) {
        limit.rlim_cur = kAddressSpaceNeeded;
        if (setrlimit(RLIMIT_AS, &limit) == 0) return true;
    }
    std::fprintf(stderr,
                 "%s: cannot run: only %llu MiB of memory may be used (ulimit -v); the window "
                 "needs %llu MiB\n",
                 kProgram, static_cast<unsigned long long>(limit.rlim_max >> 20),
                 static_cast<unsigned long long>(kAddressSpaceNeeded >> 20));
    return false;
}

// A thread made and joined as Qt makes its own, with the default attributes.
int makeThread() {
    pthread_t thread;
    const int error = pthread_create(
        &thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr);
    if (error == 0) pthread_join(thread, nullptr);
    return error;
}

QtMessageHandler previousHandler = nullptr;

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    endIfResourceFailure(message);
    if (previousHandler) previousHandler(type, context, message);
}

// Memory that could not be had, as Qt and the standard library report it: a std::bad_alloc
// that nobody catches.
[[noreturn]] void onTerminate() {
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            endFor("out of memory (ulimit -v, or the machine's)");
        } catch (...) {
        }
    }
    std::abort();
}

}  // namespace

bool resourcesSuffice() {
    if (!enoughDescriptors() || !enoughAddressSpace()) return false;
    if (const int error = makeThread()) {
        sayThreadFailed(std::strerror(error));
        return false;
    }
    return true;
}

void endIfResourceFailure(const QString& message) {
    // A widget painted with nothing to paint on: the window's backing store, the picture of the
    // window it is painted into, could not be had (under ulimit -v the shared segment and then
    // the plain image were refused), and the window would stay blank for good.
    if (message == QLatin1String("QPainter::begin: Paint device returned engine == 0, type: 1"))
        endFor("out of memory (ulimit -v, or the machine's)");
    // QThread::start's words when pthread_create fails; the thread's work would never be done
    // and whoever waits for it would wait for ever.
    // "QThread::start: Thread creation error (Resource temporarily unavailable)"
    if (!message.startsWith(QLatin1String("QThread::start: Thread creation error"))) return;
    const QString reason = message.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    sayThreadFailed(reason.isEmpty() ? "unknown" : qPrintable(reason));
    std::_Exit(kResourceExitStatus);
}

void endOnResourceFailure() {
    previousHandler = qInstallMessageHandler(onQtMessage);
    std::set_terminate(onTerminate);
}

}  // namespace platform
