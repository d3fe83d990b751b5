// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
/* A Wayland display that offers the globals it is given, by interface name, and nothing else:
 * enough for a client that only looks at what a compositor offers. Says "ready" on stdout once
 * clients can connect, and serves until it is ended. */
#include <stdio.h>
#include <stdlib.h>
#include <wayland-server.h>

static void bind_nothing(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    (void)version;
    (void)id;
    wl_client_post_no_memory(client);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s SOCKET-NAME [INTERFACE...]\n", argv[0]);
        return 2;
    }
    struct wl_display* display = wl_display_create();
    if (!display || wl_display_add_socket(display, argv[1]) != 0) {
        fprintf(stderr, "%s: cannot serve %s\n", argv[0], argv[1]);
        return 1;
    }
    struct wl_interface* interfaces = calloc((size_t)argc, sizeof *interfaces);
    for (int i = 2; i < argc; ++i) {
        interfaces[i].name = argv[i];
        interfaces[i].version = 1;
        wl_global_create(display, &interfaces[i], 1, NULL, bind_nothing);
    }
    printf("ready\n");
    fflush(stdout);
    wl_display_run(display);
    wl_display_destroy(display);
    free(interfaces);
    return 0;
}
