// SPDX-License-Identifier: GPL-3.0-or-later
// One calculation as "Calculate" runs it (pipe search, alloy lookup, conversions and formulas,
// report text) on a 1 500-record catalogue whose match is the last record and a grade that is
// the alloy file's last, against the floor that any calculation pays: reading the same two
// files whole into memory. Both run side by side in one process; the ratio comes last.

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "calculation/Calculation.h"
#include "calculation/ReportText.h"
#include "data/Catalogue.h"
#include "data/VarConst.h"
#include "runtime/Number.h"
#include "settings/Settings.h"

namespace {

using namespace tavrin;

constexpr std::size_t CatalogueRecords = 1500;
constexpr double Target = 2.0;

class NoMessages : public MessageSink {
public:
    void showMessage(const std::string& text) override { throw std::runtime_error("unexpected message: " + text); }
};

// The folder of the two data files, made by main.
std::string folder;

template <class Record>
void writeRecords(const std::string& fileName, const std::vector<Record>& records) {
    const std::string name = folder + "/" + fileName;
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f || std::fwrite(records.data(), sizeof(Record), records.size(), f) != records.size() || std::fclose(f) != 0)
        throw std::runtime_error("cannot write " + name);
}

// 1 499 records of other sizes and walls, then the one the entries ask for.
void writeFiles() {
    const char* const sizes[] = {"1/2", "3/4", "1", "1 1/2", "3", "4", "6", "8", "10", "12"};
    std::vector<PipeRecord> pipes(CatalogueRecords);
    for (std::size_t i = 0; i + 1 < CatalogueRecords; ++i) {
        PipeRecord& r = pipes[i];
        r.Nps.assign(sizes[i % std::size(sizes)]);
        r.OutsideDiameter.assign("88.9");
        r.WallThickness.assign(std::to_string(2 + i % 9) + "." + std::to_string(i % 100));
        r.UnitWeight.assign("11.29");
        r.ApiDesignation.assign("-");
        r.Identification.assign(i % 3 == 0 ? "STD" : "");
        r.Schedule.assign(i % 2 == 0 ? "40S" : "80");
    }
    PipeRecord& match = pipes.back();
    match.Nps.assign("2");
    match.OutsideDiameter.assign("60.3");
    match.WallThickness.assign("3.91");
    match.UnitWeight.assign("5.44");
    match.ApiDesignation.assign("-");
    match.Identification.assign("STD");
    match.Schedule.assign("40S");
    writeRecords(PipeDataFileName, pipes);

    std::vector<AlloyRecord> alloys(15);
    for (std::size_t i = 0; i < alloys.size(); ++i) {
        alloys[i].SpareText.assign("density 7.93 g/cm3");
        alloys[i].GradeName.assign("TP3" + std::to_string(i));
        alloys[i].WeightPercent.assign("1.02");
    }
    alloys.back().GradeName.assign("TP321");
    writeRecords(AlloyDataFileName, alloys);
}

EntryTexts benchEntries() {
    EntryTexts e = defaultEntries("2", "TP321", '.');
    e.Material = StainlessSteel;
    e.WallDesignation = "SCH 40S";
    e.MaxDeflection = "10";
    e.InsulationThickness = "50";
    return e;
}

void BM_Calculation(benchmark::State& bench) {
    const EntryTexts entries = benchEntries();
    ProgramState state;
    NoMessages messages;
    const Catalogue catalogue(folder);
    for (auto _ : bench) {
        const auto result = Calculate(state, catalogue, entries, gradeBoxEnabled(entries.Material), messages);
        if (!result) bench.SkipWithError("no report");
        auto report = reportLines(*result);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_Calculation)->Unit(benchmark::kMicrosecond);

// The floor: open each file, read all of it with as few calls as the system allows into a
// buffer sized once, close. No allocation in the loop, so only the file access is timed.
std::size_t readWhole(const std::string& name, std::vector<char>& buffer) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + name);
    struct stat st {};
    ::fstat(fd, &st);
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    if (buffer.size() < size) buffer.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer.data() + done, size - done);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return done;
}

void BM_ReadBothFilesWhole(benchmark::State& bench) {
    std::vector<char> pipes, alloys;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(readWhole(folder + "/" + PipeDataFileName, pipes));
        benchmark::DoNotOptimize(readWhole(folder + "/" + AlloyDataFileName, alloys));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadBothFilesWhole)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/tavrin-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    folder = pattern;
    writeFiles();

    const std::map<std::string, double> seconds = runForMedians(argc, argv);

    const auto calc = seconds.find("BM_Calculation");
    const auto read = seconds.find("BM_ReadBothFilesWhole");
    if (calc != seconds.end() && read != seconds.end()) {
        const double ratio = calc->second / read->second;
        std::printf("\nratio calculation / reading both files whole: %.2f (%.1f us / %.1f us; target <= %.1f) %s\n",
                    ratio, calc->second * 1e6, read->second * 1e6, Target, ratio <= Target ? "met" : "MISSED");
    }
    std::remove((folder + "/" + PipeDataFileName).c_str());
    std::remove((folder + "/" + AlloyDataFileName).c_str());
    ::rmdir(folder.c_str());
    return 0;
}
