// SPDX-License-Identifier: GPL-3.0-or-later
// A long run: 100 000 calculations in one process, under AddressSanitizer, with no leak and no
// growth of the heap or the process's peak memory once warmed up. Built only in the sanitizer
// build (TAVRIN_SOAK_TEST), where leaks can be found at all.

#include <gtest/gtest.h>

#if defined(TAVRIN_SOAK_TEST)

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <sanitizer/lsan_interface.h>
#include <sys/resource.h>

#include "calculation/Calculation.h"
#include "calculation/ReportText.h"
#include "runtime/Number.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// Freed blocks wait in the sanitizer's quarantine before reuse; a small quarantine fills
// during the warm-up, so that the peak memory after it shows real growth only.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

using namespace tavrin;
using namespace tavrin::testing;

namespace {

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(Soak, HundredThousandCalculationsNeitherLeakNorGrow) {
    ScratchDir dir;
    // Forty records, the match last; a stainless grade, so both files are read every time.
    std::vector<PipeRow> rows;
    for (int i = 0; i < 39; ++i)
        rows.push_back({"1", "33.4", std::to_string(2 + i % 7) + ".38", "2.50", "-", "", "10"});
    rows.push_back({"2", "60.3", "3.91", "5.44", "-", "STD", "40S"});
    writePipeFile(rows);
    writeAlloyFile({{"TP304", "1.02"}, {"TP316", "1.5"}, {"TP321", "1.1"}});
    EntryTexts entries = defaultEntries("2", "TP321", '.');
    entries.Material = StainlessSteel;
    entries.WallDesignation = "SCH 40S";
    entries.MaxDeflection = "1";
    entries.InsulationThickness = "50";

    ProgramState state;
    RecordingSink sink;
    std::vector<std::string> first;
    auto calculateOnce = [&] {
        const auto report = Calculate(state, dir.catalogue(), entries, gradeBoxEnabled(entries.Material), sink);
        ASSERT_TRUE(report.has_value());
        if (first.empty())
            first = reportLines(*report);
        else
            ASSERT_EQ(reportLines(*report), first);
    };

    constexpr int WarmUp = 5000, Total = 100000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < WarmUp; ++i) ASSERT_NO_FATAL_FAILURE(calculateOnce());
    const std::size_t heapAfterWarmUp = __sanitizer_get_current_allocated_bytes();
    const long peakAfterWarmUp = peakKiB();
    for (int i = WarmUp; i < Total; ++i) ASSERT_NO_FATAL_FAILURE(calculateOnce());
    const std::size_t heapAtEnd = __sanitizer_get_current_allocated_bytes();
    const long peakAtEnd = peakKiB();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_TRUE(sink.messages.empty());
    // A few KiB of slack for the allocator's own bookkeeping; one leaked text per
    // calculation would be several MiB.
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + 16 * 1024) << "heap " << heapAfterWarmUp << " -> " << heapAtEnd;
    EXPECT_LE(peakAtEnd, peakAfterWarmUp + 1024) << "peak KiB " << peakAfterWarmUp << " -> " << peakAtEnd;
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found leaks";
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("soak: %d calculations in %.1f s; heap %zu -> %zu bytes; peak %ld -> %ld KiB\n", Total, seconds,
                heapAfterWarmUp, heapAtEnd, peakAfterWarmUp, peakAtEnd);
}

#else

TEST(Soak, HundredThousandCalculationsNeitherLeakNorGrow) {
    GTEST_SKIP() << "the soak runs in the sanitizer build only (TAVRIN_SANITIZE=ON), where leaks are found";
}

#endif
