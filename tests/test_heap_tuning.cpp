// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The heap mapped ahead of the main thread: there when it is first touched, and unchanged; and
// large temporaries served from it while the window opens its fonts, and only then.
#include <malloc.h>
#include <sys/resource.h>

#include <QtTest>
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "platform/heap_tuning.h"

namespace {

// Below the size from which glibc maps a block of its own: these come from the heap.
constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kPage = 4096;
// The size of the temporary Qt reads a font's embedded-bitmap table into, for UMing.
constexpr std::size_t kFontTable = 516 * 1024;

using Blocks = std::vector<std::unique_ptr<char[]>>;

// A block the compiler must allocate for real, though nothing reads it: an allocation whose
// block is only freed again may be left out altogether.
std::unique_ptr<char[]> allocated(std::size_t bytes) {
    std::unique_ptr<char[]> block(new char[bytes]);
    asm volatile("" : : "g"(block.get()) : "memory");
    return block;
}

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Allocates `bytes` more in blocks, writing to each of their pages; returns the page faults
// that took.
long allocateAndTouch(Blocks& blocks, std::size_t bytes) {
    const long before = pageFaults();
    for (std::size_t done = 0; done < bytes; done += kBlock) {
        blocks.emplace_back(new char[kBlock]);
        for (std::size_t at = 0; at < kBlock; at += kPage) blocks.back()[at] = char(at / kPage);
    }
    return pageFaults() - before;
}

// What block `index` holds at byte `at`: a pattern of its own for each block.
char patternAt(std::size_t index, std::size_t at) {
    return char(((index + 1) * 131 + at) % 251);
}

void writePattern(Blocks& blocks, std::size_t index) {
    for (std::size_t at = 0; at < kBlock; ++at) blocks[index][at] = patternAt(index, at);
}

}  // namespace

class HeapTuningTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { platform::tuneHeap(); }

    void pagesAreThereAtFirstTouch() {
        Blocks blocks;
        // The heap grows past what it holds by the room kept ahead.
        allocateAndTouch(blocks, 256 * 1024);
        const long untold = allocateAndTouch(blocks, 256 * 1024);
        platform::mapHeapAhead();
        const long mappedAhead = allocateAndTouch(blocks, 512 * 1024);
        // Each of the 64 pages faults when the heap is not mapped ahead; none should after.
        QVERIFY2(untold >= 48, qPrintable(QString::number(untold)));
        QVERIFY2(mappedAhead <= 4, qPrintable(QString::number(mappedAhead)));
    }

    void fontTablesShareTheirPagesWhileFontsOpen() {
        // The heap's free top is taken but for a little, as building the window leaves it.
        const std::size_t top = mallinfo2().keepcost;
        auto built = std::make_unique<char[]>(top > kBlock ? top - kBlock : 0);
        platform::serveLargeTemporariesFromHeap();
        std::vector<long> faults;
        for (int size = 0; size < 3; ++size) {
            const long before = pageFaults();
            const auto table = allocated(kFontTable);
            for (std::size_t at = 0; at < kFontTable; at += kPage) table[at] = char(size);
            faults.push_back(pageFaults() - before);
        }
        platform::mapLargeTemporariesApart();
        // The first touches its pages; the next two find them there.
        QVERIFY2(
            faults[1] <= 4 && faults[2] <= 4,
            qPrintable(
                QStringLiteral("faults %1, %2, %3").arg(faults[0]).arg(faults[1]).arg(faults[2])));
        // Once the fonts are open, a block as large that the heap's free top cannot hold is a
        // mapping of its own again, given back whole as it is freed: the heap does not grow to
        // keep the window's later large blocks.
        const std::size_t left = mallinfo2().keepcost;
        const auto rest = allocated(left > kBlock ? left - kBlock : 0);
        const std::size_t mappings = mallinfo2().hblks;
        {
            const auto later = allocated(kFontTable);
            QCOMPARE(mallinfo2().hblks, mappings + 1);
        }
        QCOMPARE(mallinfo2().hblks, mappings);
    }

    void heapKeepsWhatItHolds() {
        // One thread maps ahead again and again while this one allocates, writes, frees and
        // allocates again: every block must read back as it was written.
        std::atomic<bool> done{false};
        std::thread mapping([&done] {
            while (!done.load()) platform::mapHeapAhead();
        });
        Blocks blocks;
        for (int round = 0; round < 8; ++round) {
            for (int each = 0; each < 32; ++each) {
                blocks.emplace_back(new char[kBlock]);
                writePattern(blocks, blocks.size() - 1);
            }
            // Every other block goes back to the heap and is taken again.
            for (std::size_t i = 0; i < blocks.size(); i += 2) blocks[i].reset();
            for (std::size_t i = 0; i < blocks.size(); i += 2) {
                blocks[i].reset(new char[kBlock]);
                writePattern(blocks, i);
            }
        }
        done = true;
        mapping.join();
        for (std::size_t i = 0; i < blocks.size(); ++i)
            for (std::size_t at = 0; at < kBlock; ++at)
                if (blocks[i][at] != patternAt(i, at))
                    QFAIL(qPrintable(QStringLiteral("block %1 changed at byte %2").arg(i).arg(at)));
    }
};

QTEST_APPLESS_MAIN(HeapTuningTest)
#include "test_heap_tuning.moc"
