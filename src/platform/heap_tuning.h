// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// How glibc's allocator is asked to serve the program's start.
#pragma once

namespace platform {

// Settings for the allocator, made before anything large is allocated.
void tuneHeap();

// While the window opens its fonts, large temporaries come from the heap, where the one page
// set serves each of them in turn; after, they are mappings of their own again.
void serveLargeTemporariesFromHeap();
void mapLargeTemporariesApart();

// Maps in the pages the main thread's heap is about to grow into, from another thread: the
// main thread then builds the window without stopping for each page's first touch.
void mapHeapAhead();

}  // namespace platform
