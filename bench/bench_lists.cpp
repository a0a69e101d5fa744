// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of building the size lists and the wall list on generated catalogues. Each benchmark
// writes its catalogue into a scratch folder and then times the operation alone, file reading
// included, as the window would run it. Last, the size lists of the largest catalogue and of
// one of 150 000 distinct sizes that the order table lacks (each reported), each against a
// bare scan of the same file timed in turn with it.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "data/Catalogue.h"
#include "data/DataType.h"
#include "data/VarConst.h"
#include "lists/Lists.h"
#include "runtime/Messages.h"
#include "runtime/Number.h"

namespace {

using namespace tavrin;

constexpr double Target = 3.0; // the size lists against a bare scan of the same catalogue

class CountingSink : public MessageSink {
public:
    void showMessage(const std::string&) override { ++count; }
    std::size_t count = 0;
};

const char* const Sizes[] = {"1/8",   "1/4", "3/8", "1/2", "3/4", "1",  "1 1/4", "1 1/2", "2",  "2 1/2", "3",
                             "3 1/2", "4",   "5",   "6",   "8",   "10", "12",    "14",    "16", "18",    "20",
                             "22",    "24",  "26",  "28",  "30",  "32", "34",    "36",    "38", "40",    "42",
                             "44",    "46",  "48",  "52",  "56",  "60", "64",    "68",    "72", "76",    "80"};
const char* const Schedules[] = {"5",  "5S",  "10",  "10S", "20",  "30",  "40", "40S", "60",
                                 "80", "80S", "100", "120", "140", "160", "",   "",    ""};
const char* const Identifications[] = {"STD", "XS", "XXS", "", "", "", "-"};

// A small deterministic generator so that every run times the same catalogue.
struct Lcg {
    std::uint64_t state = 12345;
    std::uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
};

// A wall thickness text such as "12.70", from hundredths of a millimetre.
std::string thicknessText(std::uint32_t hundredths) {
    std::string text = std::to_string(hundredths / 100);
    text += '.';
    text += static_cast<char>('0' + hundredths / 10 % 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

// The scratch folder of the catalogues, made by main.
std::string folder;

void writeCatalogue(const std::vector<PipeRecord>& records) {
    std::ofstream out(folder + "/" + PipeDataFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(records.data()),
              static_cast<std::streamsize>(records.size() * sizeof(PipeRecord)));
    if (!out) throw std::runtime_error("cannot write the catalogue");
}

PipeRecord makeRecord(const std::string& nps, const std::string& wall, const std::string& id,
                      const std::string& schedule) {
    PipeRecord r{};
    r.Nps.assign(nps);
    r.OutsideDiameter.assign("60.3");
    r.WallThickness.assign(wall);
    r.UnitWeight.assign("5.44");
    r.ApiDesignation.assign("-");
    r.Identification.assign(id);
    r.Schedule.assign(schedule);
    return r;
}

// A catalogue of `count` records spread over all sizes, with mixed designations.
void writeMixedCatalogue(std::size_t count) {
    Lcg rng;
    std::vector<PipeRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char* size = Sizes[rng.next() % std::size(Sizes)];
        records.push_back(makeRecord(size, thicknessText(100 + rng.next() % 5000),
                                     Identifications[rng.next() % std::size(Identifications)],
                                     Schedules[rng.next() % std::size(Schedules)]));
    }
    writeCatalogue(records);
}

// A catalogue of `count` records of size "2" only, nearly all plain wall thicknesses in
// random order, so the thickness ordering dominates.
void writeOneSizeCatalogue(std::size_t count) {
    Lcg rng;
    std::vector<PipeRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        bool designated = i % 50 == 0;
        records.push_back(
            makeRecord("2", thicknessText(100 + rng.next() % 5000), designated ? "STD" : "", designated ? "40" : ""));
    }
    writeCatalogue(records);
}

// `count` records, each of a size of its own that the order table lacks, in lower case.
void writeUnknownSizesCatalogue(std::size_t count) {
    std::vector<PipeRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(makeRecord("x" + std::to_string(i), "3.91", "", i % 2 == 0 ? "40s" : "40"));
    writeCatalogue(records);
}

// Baseline: one bare pass over the catalogue, so that the lists' own share can be read off.
std::size_t countRecords(const Catalogue& catalogue) {
    std::size_t records = 0;
    catalogue.scanPipes([&](const PipeRecord&) {
        ++records;
        return true;
    });
    return records;
}
void scanCatalogue(benchmark::State& bench) {
    const Catalogue catalogue(folder);
    for (auto _ : bench) benchmark::DoNotOptimize(countRecords(catalogue));
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
void BM_CatalogueScan(benchmark::State& bench) {
    writeMixedCatalogue(static_cast<std::size_t>(bench.range(0)));
    scanCatalogue(bench);
}
BENCHMARK(BM_CatalogueScan)->Arg(1500)->Arg(15000)->Arg(100000)->Arg(150000)->Unit(benchmark::kMillisecond);

void buildSizeLists(benchmark::State& bench) {
    ProgramState state;
    InitSizeOrder(state);
    CountingSink sink;
    const Catalogue catalogue(folder);
    for (auto _ : bench) {
        BuildSizeLists(state, catalogue, sink);
        benchmark::DoNotOptimize(state.SizeCounts);
    }
    bench.counters["carbon"] = state.SizeCounts[0];
    bench.counters["stainless"] = state.SizeCounts[1];
    bench.counters["messages"] = static_cast<double>(sink.count) / static_cast<double>(bench.iterations());
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
void BM_BuildSizeLists(benchmark::State& bench) {
    writeMixedCatalogue(static_cast<std::size_t>(bench.range(0)));
    buildSizeLists(bench);
}
BENCHMARK(BM_BuildSizeLists)->Arg(1500)->Arg(15000)->Arg(100000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_CatalogueScanUnknownSizes(benchmark::State& bench) {
    writeUnknownSizesCatalogue(static_cast<std::size_t>(bench.range(0)));
    scanCatalogue(bench);
}
BENCHMARK(BM_CatalogueScanUnknownSizes)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_BuildSizeListsUnknownSizes(benchmark::State& bench) {
    writeUnknownSizesCatalogue(static_cast<std::size_t>(bench.range(0)));
    buildSizeLists(bench);
}
BENCHMARK(BM_BuildSizeListsUnknownSizes)->Arg(150000)->Unit(benchmark::kMillisecond);

// The size lists against a bare scan of the same catalogue, both timed in each iteration, in
// turns of Turn runs: a change in the machine's speed during the benchmark (the host of a virtual
// machine) then touches both alike, which two benchmarks run seconds apart do not ensure. Each
// turn starts with two untimed runs, so that neither is timed while it evicts the other's data
// from the caches (with one, the scan took 2 to 4 % longer than on its own).
void listsAgainstScan(benchmark::State& bench) {
    constexpr int Turn = 4;
    using Clock = std::chrono::steady_clock;
    ProgramState state;
    InitSizeOrder(state);
    CountingSink sink;
    const Catalogue catalogue(folder);
    const auto scanOnce = [&catalogue] { benchmark::DoNotOptimize(countRecords(catalogue)); };
    const auto listsOnce = [&] {
        BuildSizeLists(state, catalogue, sink);
        benchmark::DoNotOptimize(state.SizeCounts);
    };
    // The time of Turn runs of `run`, after two more.
    const auto turn = [](const auto& run) {
        run();
        run();
        const auto start = Clock::now();
        for (int i = 0; i < Turn; ++i) run();
        return Clock::now() - start;
    };
    Clock::duration scan{}, lists{};
    for (auto _ : bench) {
        scan += turn(scanOnce);
        lists += turn(listsOnce);
    }
    const double runs = static_cast<double>(bench.iterations()) * Turn;
    bench.counters["scan_ms"] = std::chrono::duration<double, std::milli>(scan).count() / runs;
    bench.counters["lists_ms"] = std::chrono::duration<double, std::milli>(lists).count() / runs;
    bench.counters["ratio"] = std::chrono::duration<double>(lists) / std::chrono::duration<double>(scan);
}
void BM_ListsAgainstScan(benchmark::State& bench) {
    writeMixedCatalogue(static_cast<std::size_t>(bench.range(0)));
    listsAgainstScan(bench);
}
BENCHMARK(BM_ListsAgainstScan)->Arg(150000)->Unit(benchmark::kMillisecond);
void BM_ListsAgainstScanUnknownSizes(benchmark::State& bench) {
    writeUnknownSizesCatalogue(static_cast<std::size_t>(bench.range(0)));
    listsAgainstScan(bench);
}
BENCHMARK(BM_ListsAgainstScanUnknownSizes)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_WallComboItems(benchmark::State& bench) {
    writeMixedCatalogue(static_cast<std::size_t>(bench.range(0)));
    ProgramState state;
    const Catalogue catalogue(folder);
    std::size_t items = 0;
    for (auto _ : bench) {
        std::vector<std::string> list = WallComboItems(state, catalogue, "2");
        items = list.size();
        benchmark::DoNotOptimize(list);
    }
    bench.counters["items"] = static_cast<double>(items);
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_WallComboItems)->Arg(1500)->Arg(15000)->Arg(100000)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_WallComboItemsOneSize(benchmark::State& bench) {
    writeOneSizeCatalogue(static_cast<std::size_t>(bench.range(0)));
    ProgramState state;
    const Catalogue catalogue(folder);
    std::size_t items = 0;
    for (auto _ : bench) {
        std::vector<std::string> list = WallComboItems(state, catalogue, "2");
        items = list.size();
        benchmark::DoNotOptimize(list);
    }
    bench.counters["items"] = static_cast<double>(items);
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_WallComboItemsOneSize)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    folder = pattern;
    const MedianResults results = runForMedianResults(argc, argv);
    std::filesystem::remove_all(folder);

    // The medians of the paired benchmarks' own ratios.
    const auto report = [&results](const char* name, const char* what) {
        const auto found = results.counters.find(name);
        if (found == results.counters.end()) return;
        const auto value = [&found](const char* counter) {
            const auto it = found->second.find(counter);
            return it == found->second.end() ? 0.0 : it->second.value;
        };
        const double ratio = value("ratio");
        std::printf("ratio size lists / bare scan, %s: %.2f (%.2f ms / %.2f ms; target <= %.1f) %s\n", what, ratio,
                    value("lists_ms"), value("scan_ms"), Target, ratio <= Target ? "met" : "MISSED");
    };
    std::printf("\n");
    report("BM_ListsAgainstScan/150000", "150 000 records");
    report("BM_ListsAgainstScanUnknownSizes/150000", "150 000 distinct unknown sizes");
    return 0;
}
