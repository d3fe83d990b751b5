// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
/* Starts a program and times it to its first frame on screen: the moment its window titled
 * Form1 is mapped, and the moment a given pixel of that window shows pure red. Then it asks the
 * window to close, as a window manager does, and reports the program's peak resident memory.
 * Prints one line: "map_ms paint_ms peak_kib". Needs an X server without a window manager. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static int titled(Display* display, Window window, const char* title) {
    char* name = NULL;
    int same = XFetchName(display, window, &name) && name && strcmp(name, title) == 0;
    if (name) XFree(name);
    return same;
}

/* The first Form1 window to be mapped, or 0 when none is within the timeout. */
static Window waitForMap(Display* display, double deadline) {
    while (nowMs() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && titled(display, event.xmap.window, "Form1"))
                return event.xmap.window;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        struct timeval wait = {0, 1000};
        select(ConnectionNumber(display) + 1, &readable, NULL, NULL, &wait);
    }
    return 0;
}

static int isRed(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    int red = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFF0000;
    XDestroyImage(image);
    return red;
}

static void askToClose(Display* display, Window window) {
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s X Y PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t program = fork();
    if (program == 0) {
        close(ConnectionNumber(display));
        execv(argv[3], argv + 3);
        _exit(127);
    }
    const Window window = waitForMap(display, start + 120000);
    const double mapped = nowMs();
    double painted = -1;
    if (window) {
        XSelectInput(display, DefaultRootWindow(display), NoEventMask);
        while (nowMs() < mapped + 30000) {
            if (isRed(display, window, x, y)) {
                painted = nowMs();
                break;
            }
            usleep(250);
        }
        /* What the program takes in its first second on screen counts towards its peak. */
        usleep(1000000);
        askToClose(display, window);
    } else {
        kill(program, SIGTERM);
    }
    int status = 0;
    struct rusage usage;
    wait4(program, &status, 0, &usage);
    XCloseDisplay(display);
    if (!window || painted < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s: %s did not show its window and end cleanly\n", argv[0], argv[3]);
        return 1;
    }
    printf("%.1f %.1f %ld\n", mapped - start, painted - start, usage.ru_maxrss);
    return 0;
}
