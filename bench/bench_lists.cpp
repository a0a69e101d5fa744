// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of building the size lists and the wall list on generated catalogues. Each benchmark
// writes its catalogue into a scratch folder and then times the operation alone, file reading
// included, as the window would run it. Last, the size lists of the largest catalogue and of
// one of 150 000 distinct sizes that the order table lacks (each reported), each against a
// bare scan of the same file.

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
void scanCatalogue(benchmark::State& bench) {
    const Catalogue catalogue(folder);
    for (auto _ : bench) {
        std::size_t records = 0;
        catalogue.scanPipes([&](const PipeRecord&) {
            ++records;
            return true;
        });
        benchmark::DoNotOptimize(records);
    }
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
    const std::map<std::string, double> seconds = runForMedians(argc, argv);
    std::filesystem::remove_all(folder);

    const auto report = [&seconds](const char* listsName, const char* scanName, const char* what) {
        const auto lists = seconds.find(listsName);
        const auto scan = seconds.find(scanName);
        if (lists == seconds.end() || scan == seconds.end()) return;
        const double ratio = lists->second / scan->second;
        std::printf("ratio size lists / bare scan, %s: %.2f (%.2f ms / %.2f ms; target <= %.1f) %s\n", what, ratio,
                    lists->second * 1e3, scan->second * 1e3, Target, ratio <= Target ? "met" : "MISSED");
    };
    std::printf("\n");
    report("BM_BuildSizeLists/150000", "BM_CatalogueScan/150000", "150 000 records");
    report("BM_BuildSizeListsUnknownSizes/150000", "BM_CatalogueScanUnknownSizes/150000",
           "150 000 distinct unknown sizes");
    return 0;
}
