// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// How glibc's allocator is asked to serve the program's start.
#pragma once

namespace platform {

// Settings for the allocator, made before anything large is allocated.
void tuneHeap();

// Maps in the pages the main thread's heap is about to grow into, from another thread: the
// main thread then builds the window without stopping for each page's first touch.
void mapHeapAhead();

}  // namespace platform
