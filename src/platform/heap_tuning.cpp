// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "platform/heap_tuning.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

// What the main thread's heap grows by from the application's start to the first frame shown:
// some 1.5 MiB of widgets, lists and glyphs. No more is mapped ahead than the window will use,
// so the peak stays as it is.
constexpr std::size_t kHeapAhead = 1536 * 1024;

// From this size glibc maps a block of its own, which it gives back when the block is freed.
constexpr int kOwnMappingFrom = 128 * 1024;
// Above the font tables' temporaries.
constexpr int kOwnMappingWhileFontsOpen = 1024 * 1024;

// Since Linux 5.14; older kernels refuse it, and the pages come at first touch as before.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

}  // namespace

void tuneHeap() {
    // glibc maps a large block (from 128 KiB) of its own and gives it back when it is freed, but
    // after the first such free it raises that threshold to the block's size and serves the next
    // ones from the heap, which keeps their pages. Held there, a large block that comes and goes
    // leaves no pages behind: with glibc's own rise the fonts' temporaries (below) and the large
    // blocks after them stayed in the heap, some 300 KiB more at peak.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    // Each thread keeps the arena of its own that glibc gives it: with the font thread in the
    // main thread's arena the peak was some 230 KiB lower, but the two threads waited for each
    // other's allocations, some 4 ms of the start.

    // The heap's end is moved this far past each allocation that needs more room (and kept
    // this far past what is used when the heap gives memory back), so that the room the window
    // will take is part of the heap, unused and unmapped, early in the start. Each page's first
    // touch costs the thread that touches it some 3 to 4 us in the kernel: mapped by the font
    // thread, which is idle by then, the window's some 380 pages are that much off the main
    // thread's way to the first frame.
    mallopt(M_TOP_PAD, int(kHeapAhead));
}

void serveLargeTemporariesFromHeap() {
    // Qt reads a font's whole embedded-bitmap table (512 KiB for UMing) into a temporary for each
    // font size it opens, only to learn whether it is there. As mappings of their own, the
    // three temporaries cost the main thread 130 first touches each and an unmapping that every
    // other thread's processor is told of; from the heap the first touches its pages, the other
    // two use the same, and the first paint then takes them over: the first frame came 2 to 5 %
    // sooner (medians of 60 to 100 starts taking turns), the peak within 50 KiB of what it was.
    // Only while the fonts open: with the threshold at 1 MiB for the whole run, the heap kept
    // the large blocks of later too, 50 to 130 KiB more at peak.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingWhileFontsOpen);
}

void mapLargeTemporariesApart() {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

void mapHeapAhead() {
    // The main thread's heap ends at the program break; its free top, which glibc reports as
    // the space it could give back, runs up to there. Asking the kernel to map those pages
    // writes nothing to them: a page the main thread has meanwhile taken and written to stays
    // as it is, and a range given back meanwhile is refused and left.
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::size_t top = mallinfo2().keepcost;
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (end - top + page - 1) & ~(page - 1);
    const std::uintptr_t to = std::min(end, from + kHeapAhead) & ~(page - 1);
    if (top == 0 || from >= to) return;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace platform
