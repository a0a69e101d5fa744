// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A console reporter that also keeps each benchmark's time per iteration in seconds, so that a
// benchmark's main() can print the ratio it was written for. With repetitions the median wins
// over the single runs.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/VarConst.h"

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            keep(run, run.run_name.function_name);
            // A benchmark of several arguments is also kept under its name with them ("BM_Scan/1500").
            if (!run.run_name.args.empty()) keep(run, run.run_name.function_name + "/" + run.run_name.args);
        }
    }
    std::map<std::string, double> seconds;
    // The user counters of the same runs, under the same names.
    std::map<std::string, benchmark::UserCounters> counters;
    std::set<std::string> medians;

private:
    void keep(const Run& run, const std::string& name) {
        if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
            seconds[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            counters[name] = run.counters;
        } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            counters[name] = run.counters;
            medians.insert(name);
        }
    }
};

// The seconds per iteration and the user counters of each benchmark run.
struct MedianResults {
    std::map<std::string, double> seconds;
    std::map<std::string, benchmark::UserCounters> counters;
};

// Runs the benchmarks named on the command line, five repetitions each reported by their median
// (repetitions make a ratio steady on a busy machine; arguments given later win), and returns
// each benchmark's seconds per iteration and counters.
inline MedianResults runForMedianResults(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5", aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return {std::move(reporter.seconds), std::move(reporter.counters)};
}

// The same, the seconds alone.
inline std::map<std::string, double> runForMedians(int argc, char** argv) {
    return runForMedianResults(argc, argv).seconds;
}

// Copies the two data files of `sampleFolder` into a fresh folder made from `pattern` (ending in
// XXXXXX) and makes it the working directory, so that no settings file is found.
inline bool enterCopyOfCatalogue(const char* sampleFolder, std::string pattern) {
    namespace fs = std::filesystem;
    if (!::mkdtemp(pattern.data())) return false;
    std::error_code ec;
    for (const std::string* name : {&tavrin::PipeDataFileName, &tavrin::AlloyDataFileName})
        fs::copy_file(fs::path(sampleFolder) / *name, fs::path(pattern) / *name, ec);
    return !ec && ::chdir(pattern.c_str()) == 0;
}
