// The all-sizes table of tavrin-report on the sample catalogue: every wall of every
// carbon-steel size, each pair a full calculation as "Calculate" runs it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/CatalogueCsv.h"
#include "cli/TableMode.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace {

// Builds the sample catalogue into a scratch folder and works there.
struct SampleCatalogueFolder {
    SampleCatalogueFolder() {
        std::string tmpl = (fs::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
        const fs::path source = fs::path(TAVRIN_SOURCE_DIR) / "catalogue";
        tavrin::cli::buildCatalogue(source / "pipes.csv", source / "grades.csv", path);
        fs::current_path(path);
    }
    ~SampleCatalogueFolder() {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void BM_TableCarbonSteel(benchmark::State& state) {
    SampleCatalogueFolder folder;
    tavrin::EntryTexts entries = tavrin::defaultEntries("2", "TP304", '.');
    entries.MaxDeflection = "5";
    std::size_t rows = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (tavrin::cli::runTableMode(entries, out, err, false) != 0) state.SkipWithError("table failed");
        const std::string text = out.str();
        rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 1;
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TableCarbonSteel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
