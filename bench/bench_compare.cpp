// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare Sizes dialog against tavrin-report --table on the same entries and the sample
// catalogue: the table calculated and put into the dialog's cells (what the user waits for
// after "Compare Sizes..."), against the table calculated and written as CSV text (what the
// command line does, without starting a process). Prints the ratio; the target is 1.5.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "data/VarConst.h"
#include "settings/Settings.h"
#include "table/SizeTable.h"
#include "table/TableCsv.h"
#include "ui/results/CompareSizesDialog.h"

namespace {

constexpr double Target = 1.5;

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

void BM_TableCsv(benchmark::State& state) {
    const tavrin::EntryTexts entries = benchEntries();
    NoMessages messages;
    for (auto _ : state) {
        tavrin::ProgramState program;
        const auto table = tavrin::allSizesTable(program, tavrin::Catalogue("."), entries, messages);
        std::string text(tavrin::TableCsvHeader);
        text += '\n';
        for (const tavrin::TableRow& row : *table) text += tavrin::tableCsvRecord(row);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_TableCsv)->Unit(benchmark::kMillisecond);

void BM_CompareFill(benchmark::State& state) {
    const tavrin::EntryTexts entries = benchEntries();
    NoMessages messages;
    tavrin::ui::CompareSizesDialog dialog(QStringLiteral("Tavrin"));
    dialog.show();
    int rows = 0;
    for (auto _ : state) {
        tavrin::ProgramState program;
        const auto table = tavrin::allSizesTable(program, tavrin::Catalogue("."), entries, messages);
        dialog.fill(*table, program.decimalSeparator);
        rows = dialog.table()->model()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CompareFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!enterCopyOfCatalogue(TAVRIN_SAMPLE_WORK_DIR, "/tmp/tavrin-bench-compare-XXXXXX")) {
        std::fprintf(stderr, "bench_compare: cannot prepare the sample catalogue from %s\n", TAVRIN_SAMPLE_WORK_DIR);
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::current_path();
    QApplication application(argc, argv);
    const std::map<std::string, double> seconds = runForMedians(argc, argv);
    std::filesystem::remove_all(folder);

    const auto fill = seconds.find("BM_CompareFill");
    const auto csv = seconds.find("BM_TableCsv");
    if (fill != seconds.end() && csv != seconds.end()) {
        const double ratio = fill->second / csv->second;
        std::printf("\nratio Compare dialog fill / table as CSV: %.2f (%.2f ms / %.2f ms; target <= %.2f) %s\n", ratio,
                    fill->second * 1e3, csv->second * 1e3, Target, ratio <= Target ? "met" : "MISSED");
    }
    return 0;
}
