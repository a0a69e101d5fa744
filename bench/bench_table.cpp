// SPDX-License-Identifier: GPL-3.0-or-later
// The all-sizes table on the sample catalogue, as tavrin-report writes it: every wall of every
// carbon-steel size, each pair a full calculation as "Calculate" runs it, then its CSV text; the
// same on the sample catalogue repeated a hundred times, which a table must read once, not once
// a row; on catalogues of 10 and 100 times the sample's records whose sizes have that many times
// more walls, where a table must grow with its rows, not with rows times walls; and on one size
// of 150 000 distinct walls against a bare scan that calculates and writes each of its records
// as a row, without wall list or lookups. The figures come last, against their targets.
//
// The CSV goes into a buffer of 64 KiB that is handed on when full, as tavrin-report's output
// stream does, not into one string of the whole table: a string of 14 MB (63 886 rows) cost
// memory moves and page faults that no run of the program pays, and made the larger tables
// look worse than linear (one run, loaded machine: 100 / 10 times the records 13.6 with the
// whole string, 8.6 with the buffer; one size of 150 000 walls / bare scan 3.50 and 2.03).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "calculation/CalculationResult.h"
#include "calculation/Formulas.h"
#include "calculation/ReportNumbers.h"
#include "calculation/Verdict.h"
#include "catalogcsv/CatalogueCsv.h"
#include "data/Catalogue.h"
#include "data/DataType.h"
#include "lists/Lists.h"
#include "runtime/InputFile.h"
#include "runtime/TextFile.h"
#include "settings/Settings.h"
#include "table/SizeTable.h"
#include "table/TableCsv.h"

namespace fs = std::filesystem;

namespace {

constexpr double TargetMilliseconds = 3.0;      // the sample catalogue's table
constexpr int Repeats = 100;                    // the repeated catalogue: at most this many times that
constexpr int FewerWalls = 10, MoreWalls = 100; // catalogues of that many times the sample's records
constexpr double WallsTarget = 11.0;            // the larger one's table: at most this many times the other's
constexpr int OneSizeWalls = 150000;            // one size with this many distinct walls
constexpr double OneSizeTarget = 3.0;           // its table: at most this many times the bare scan
constexpr std::size_t StreamBuffer = 65536;     // the output written in blocks of this size

std::string wholeFile(const fs::path& name) {
    tavrin::InputFile file(name.string());
    std::string content;
    char block[8192];
    for (std::size_t got; (got = file.read(block, sizeof block)) > 0;) content.append(block, got);
    return content;
}

std::string bytesOf(const std::vector<tavrin::PipeRecord>& records) {
    return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(tavrin::PipeRecord));
}

// The sample's records `times` over: the first copy as it is, every other one with each wall
// thickness made a text of its own ("3.91" becomes "3.91017" in copy 17) and no identification
// or schedule, so that every size lists `times` times as many walls, each one row.
std::vector<tavrin::PipeRecord> withMoreWalls(const std::vector<tavrin::PipeRecord>& sample, int times) {
    std::vector<tavrin::PipeRecord> records = sample;
    for (int copy = 1; copy < times; ++copy) {
        const std::string suffix = (copy < 10 ? "00" : "0") + std::to_string(copy);
        for (tavrin::PipeRecord record : sample) {
            record.WallThickness.assign(record.WallThickness.text() + suffix);
            record.Identification.assign("-");
            record.Schedule.assign("");
            records.push_back(record);
        }
    }
    return records;
}

// One size ("2") of `count` records, each with a wall thickness of its own in no order of value:
// a random 1.00 to 9.99 followed by the record's number in six digits ("4.37000123").
std::vector<tavrin::PipeRecord> oneSizeOfDistinctWalls(int count) {
    std::vector<tavrin::PipeRecord> records(static_cast<std::size_t>(count));
    std::uint64_t lcg = 12345;
    for (int i = 0; i < count; ++i) {
        lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::uint64_t hundredths = 100 + (lcg >> 40) % 900;
        tavrin::PipeRecord& r = records[static_cast<std::size_t>(i)];
        r.Nps.assign("2");
        r.OutsideDiameter.assign("60.3");
        r.WallThickness.assign(std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
                               std::to_string(hundredths % 10) + std::to_string(1000000 + i).substr(1));
        r.UnitWeight.assign("5.44");
        r.ApiDesignation.assign("-");
        r.Identification.assign("");
        r.Schedule.assign("");
    }
    return records;
}

// The sample catalogue built into a scratch folder, and beside it the generated ones.
struct SampleCatalogueFolders {
    SampleCatalogueFolders() {
        std::string tmpl = (fs::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        root = tmpl;
        const fs::path source = fs::path(TAVRIN_SOURCE_DIR) / "catalogue";
        tavrin::buildCatalogue(source / "pipes.csv", source / "grades.csv", root / "sample");
        const std::string pipes = wholeFile(root / "sample" / tavrin::PipeDataFileName);
        std::string repeated;
        for (int i = 0; i < Repeats; ++i) repeated += pipes;
        make("repeated", repeated);
        std::vector<tavrin::PipeRecord> sample(pipes.size() / sizeof(tavrin::PipeRecord));
        std::memcpy(sample.data(), pipes.data(), sample.size() * sizeof(tavrin::PipeRecord));
        make("walls" + std::to_string(FewerWalls), bytesOf(withMoreWalls(sample, FewerWalls)));
        make("walls" + std::to_string(MoreWalls), bytesOf(withMoreWalls(sample, MoreWalls)));
        make("onesize", bytesOf(oneSizeOfDistinctWalls(OneSizeWalls)));
    }
    // A folder `name` of the sample's alloy file and the pipe catalogue `pipes`.
    void make(const std::string& name, const std::string& pipes) const {
        fs::create_directory(root / name);
        tavrin::replaceFileSafely((root / name / tavrin::PipeDataFileName).string(), pipes);
        fs::copy_file(root / "sample" / tavrin::AlloyDataFileName, root / name / tavrin::AlloyDataFileName);
    }
    ~SampleCatalogueFolders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

SampleCatalogueFolders* folders = nullptr;

// The sample catalogue lists every size in the order table: no message is expected.
class NoMessages : public tavrin::MessageSink {
public:
    void showMessage(const std::string&) override { std::abort(); }
};

tavrin::EntryTexts benchEntries() {
    tavrin::EntryTexts entries = tavrin::defaultEntries("2", "TP304", '.');
    entries.MaxDeflection = std::string("5"); // a move: GCC 12 warns falsely (-Wrestrict) on the literal
    return entries;
}

// The table as tavrin-report --table makes it: the size lists, then each row calculated and
// written as CSV as soon as it is calculated, one read of the data files for all of them.
void tableOf(benchmark::State& state, const fs::path& folder) {
    const tavrin::EntryTexts entries = benchEntries();
    const tavrin::Catalogue catalogue(folder.string());
    std::size_t rows = 0;
    NoMessages messages;
    for (auto _ : state) {
        tavrin::ProgramState program;
        tavrin::CatalogueRead data(catalogue);
        const auto sizes = tavrin::buildSizeComboItems(program, data.pipes(), entries.Material, messages);
        if (!sizes) {
            state.SkipWithError("no size list");
            break;
        }
        // Written as tavrin-report writes it: into a stream's buffer of 64 KiB, handed on (here:
        // dropped) whenever full, so that a large table is not a large string.
        std::string text(tavrin::TableCsvHeader);
        text += '\n';
        rows = 0;
        tavrin::tableRows(program, data, entries, *sizes, [&](const tavrin::TableRow& row) {
            text += tavrin::tableCsvRecord(row);
            if (text.size() >= StreamBuffer) {
                benchmark::DoNotOptimize(text.data());
                text.clear();
            }
            ++rows;
        });
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_TableCarbonSteel(benchmark::State& state) { tableOf(state, folders->root / "sample"); }
BENCHMARK(BM_TableCarbonSteel)->Unit(benchmark::kMillisecond);

void BM_TableRepeatedCatalogue(benchmark::State& state) { tableOf(state, folders->root / "repeated"); }
BENCHMARK(BM_TableRepeatedCatalogue)->Unit(benchmark::kMillisecond);

void BM_TableMoreWalls(benchmark::State& state) {
    tableOf(state, folders->root / ("walls" + std::to_string(state.range(0))));
}
BENCHMARK(BM_TableMoreWalls)->Arg(FewerWalls)->Arg(MoreWalls)->Unit(benchmark::kMillisecond);

void BM_TableOneSize(benchmark::State& state) { tableOf(state, folders->root / "onesize"); }
BENCHMARK(BM_TableOneSize)->Unit(benchmark::kMillisecond);

// The bare scan: the one-size catalogue read once, each record calculated with its own wall as
// its row would be and written as CSV, in file order: what any table of those rows costs.
void BM_BareScanOneSize(benchmark::State& state) {
    tavrin::EntryTexts entries = benchEntries();
    const tavrin::Catalogue catalogue((folders->root / "onesize").string());
    std::size_t rows = 0;
    for (auto _ : state) {
        tavrin::CatalogueRead data(catalogue);
        std::string text(tavrin::TableCsvHeader);
        text += '\n';
        rows = 0;
        for (const tavrin::PipeRecord& record : data.pipes()) {
            tavrin::TableRow row;
            row.size = record.Nps.text();
            row.wall = record.WallThickness.text();
            entries.NominalSize = row.size;
            entries.WallDesignation = row.wall;
            row.entries = entries;
            // The result value as "Calculate" fills it, from the record in hand.
            tavrin::CalculationResult& result = row.result;
            tavrin::computeCantilever(entries, record, nullptr, '.', result.results);
            result.numbers = tavrin::reportNumbers(result.results);
            result.minimumLength.metres = tavrin::minimumLength(result.results);
            result.entries = entries;
            result.pipe = record;
            result.overStress = tavrin::isOverStress(result.numbers.ratioPercent);
            row.calculated = true;
            text += tavrin::tableCsvRecord(row);
            if (text.size() >= StreamBuffer) {
                benchmark::DoNotOptimize(text.data());
                text.clear();
            }
            ++rows;
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BareScanOneSize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    SampleCatalogueFolders made;
    folders = &made;
    const std::map<std::string, double> seconds = runForMedians(argc, argv);
    const auto sample = seconds.find("BM_TableCarbonSteel");
    const auto repeated = seconds.find("BM_TableRepeatedCatalogue");
    if (sample != seconds.end()) {
        const double ms = sample->second * 1e3;
        std::printf("\ntable of the sample catalogue: %.2f ms (target <= %.1f ms) %s\n", ms, TargetMilliseconds,
                    ms <= TargetMilliseconds ? "met" : "MISSED");
        if (repeated != seconds.end()) {
            const double ratio = repeated->second / sample->second;
            std::printf("ratio table of the catalogue repeated %d times / table of the sample: %.1f (%.1f ms; target "
                        "<= %d) %s\n",
                        Repeats, ratio, repeated->second * 1e3, Repeats, ratio <= Repeats ? "met" : "MISSED");
        }
    }
    const auto fewer = seconds.find("BM_TableMoreWalls/" + std::to_string(FewerWalls));
    const auto more = seconds.find("BM_TableMoreWalls/" + std::to_string(MoreWalls));
    if (fewer != seconds.end() && more != seconds.end()) {
        const double ratio = more->second / fewer->second;
        std::printf("ratio table of %d times the sample's records / of %d times, more walls per size: %.1f (%.1f ms / "
                    "%.1f ms; target <= %.0f) %s\n",
                    MoreWalls, FewerWalls, ratio, more->second * 1e3, fewer->second * 1e3, WallsTarget,
                    ratio <= WallsTarget ? "met" : "MISSED");
    }
    const auto oneSize = seconds.find("BM_TableOneSize");
    const auto bare = seconds.find("BM_BareScanOneSize");
    if (oneSize != seconds.end() && bare != seconds.end()) {
        const double ratio = oneSize->second / bare->second;
        std::printf("ratio table of one size with %d walls / bare scan of its rows: %.2f (%.1f ms / %.1f ms; target "
                    "<= %.1f) %s\n",
                    OneSizeWalls, ratio, oneSize->second * 1e3, bare->second * 1e3, OneSizeTarget,
                    ratio <= OneSizeTarget ? "met" : "MISSED");
    }
    return 0;
}
