// SPDX-License-Identifier: GPL-3.0-or-later
// The all-sizes table on the sample catalogue, as tavrin-report writes it: every wall of every
// carbon-steel size, each pair a full calculation as "Calculate" runs it, then its CSV text.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogcsv/CatalogueCsv.h"
#include "settings/Settings.h"
#include "table/SizeTable.h"
#include "table/TableCsv.h"

namespace fs = std::filesystem;

namespace {

// Builds the sample catalogue into a scratch folder and works there.
struct SampleCatalogueFolder {
    SampleCatalogueFolder() {
        std::string tmpl = (fs::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
        const fs::path source = fs::path(TAVRIN_SOURCE_DIR) / "catalogue";
        tavrin::buildCatalogue(source / "pipes.csv", source / "grades.csv", path);
        fs::current_path(path);
    }
    ~SampleCatalogueFolder() {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The sample catalogue lists every size in the order table: no message is expected.
class NoMessages : public tavrin::MessageSink {
public:
    void showMessage(const std::string&) override { std::abort(); }
};

void BM_TableCarbonSteel(benchmark::State& state) {
    SampleCatalogueFolder folder;
    tavrin::EntryTexts entries = tavrin::defaultEntries("2", "TP304", '.');
    entries.MaxDeflection = std::string("5"); // a move: GCC 12 warns falsely (-Wrestrict) on the literal
    std::size_t rows = 0;
    NoMessages messages;
    for (auto _ : state) {
        tavrin::ProgramState program;
        const auto table = tavrin::allSizesTable(program, entries, messages);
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
BENCHMARK(BM_TableCarbonSteel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
