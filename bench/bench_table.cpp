// SPDX-License-Identifier: GPL-3.0-or-later
// The all-sizes table on the sample catalogue, as tavrin-report writes it: every wall of every
// carbon-steel size, each pair a full calculation as "Calculate" runs it, then its CSV text; and
// the same on the sample catalogue repeated a hundred times, which a table must read once, not
// once a row. The figures come last, against their targets.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "catalogcsv/CatalogueCsv.h"
#include "data/Catalogue.h"
#include "runtime/InputFile.h"
#include "runtime/TextFile.h"
#include "settings/Settings.h"
#include "table/SizeTable.h"
#include "table/TableCsv.h"

namespace fs = std::filesystem;

namespace {

constexpr double TargetMilliseconds = 3.0; // the sample catalogue's table
constexpr int Repeats = 100;               // the repeated catalogue: at most this many times that

std::string wholeFile(const fs::path& name) {
    tavrin::InputFile file(name.string());
    std::string content;
    char block[8192];
    for (std::size_t got; (got = file.read(block, sizeof block)) > 0;) content.append(block, got);
    return content;
}

// The sample catalogue built into a scratch folder, and beside it the same catalogue repeated.
struct SampleCatalogueFolders {
    SampleCatalogueFolders() {
        std::string tmpl = (fs::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        root = tmpl;
        const fs::path source = fs::path(TAVRIN_SOURCE_DIR) / "catalogue";
        tavrin::buildCatalogue(source / "pipes.csv", source / "grades.csv", root / "sample");
        fs::create_directory(root / "repeated");
        const std::string pipes = wholeFile(root / "sample" / tavrin::PipeDataFileName);
        std::string repeated;
        for (int i = 0; i < Repeats; ++i) repeated += pipes;
        tavrin::replaceFileSafely((root / "repeated" / tavrin::PipeDataFileName).string(), repeated);
        fs::copy_file(root / "sample" / tavrin::AlloyDataFileName, root / "repeated" / tavrin::AlloyDataFileName);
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

void tableOf(benchmark::State& state, const fs::path& folder) {
    tavrin::EntryTexts entries = tavrin::defaultEntries("2", "TP304", '.');
    entries.MaxDeflection = std::string("5"); // a move: GCC 12 warns falsely (-Wrestrict) on the literal
    const tavrin::Catalogue catalogue(folder.string());
    std::size_t rows = 0;
    NoMessages messages;
    for (auto _ : state) {
        tavrin::ProgramState program;
        const auto table = tavrin::allSizesTable(program, catalogue, entries, messages);
        if (!table) {
            state.SkipWithError("table failed");
            break;
        }
        std::string text(tavrin::TableCsvHeader);
        text += '\n';
        for (const tavrin::TableRow& row : *table) text += tavrin::tableCsvRecord(row);
        rows = table->size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_TableCarbonSteel(benchmark::State& state) { tableOf(state, folders->root / "sample"); }
BENCHMARK(BM_TableCarbonSteel)->Unit(benchmark::kMillisecond);

void BM_TableRepeatedCatalogue(benchmark::State& state) { tableOf(state, folders->root / "repeated"); }
BENCHMARK(BM_TableRepeatedCatalogue)->Unit(benchmark::kMillisecond);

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
    return 0;
}
