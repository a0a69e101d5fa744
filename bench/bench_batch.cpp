// SPDX-License-Identifier: GPL-3.0-or-later
// tavrin-report --batch as a user runs it, on the sample catalogue: its peak memory (the
// process's maximum resident set) for 10,000 and 1,000,000 cases, which must not grow with the
// number of cases (ratio target <= 1.2), and its cases per second against the rows per second of
// tavrin-report --table (target: at least as many). The cases are generated into the program's
// standard input through a pipe, each one a row of the carbon-steel table in turn, so that a
// case costs what a table row costs; the output goes to /dev/null.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

namespace {

constexpr double MemoryTarget = 1.2;
constexpr double RateTarget = 1.0;

const char* const Columns = "size,material,grade,wall,insulation_thickness_mm,insulation_density,fluid_density,"
                            "pipe_length_m,max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa\n";

struct ChildRun {
    double seconds = 0;
    long peakKib = 0;
    int status = -1;
};

// Runs tavrin-report with `args`, its standard input fed by `feed` (writing to a descriptor)
// when given, its output to /dev/null; returns the time, the peak memory and the status.
template <typename Feed>
ChildRun runReport(const std::vector<std::string>& args, Feed feed) {
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[0], STDIN_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(TAVRIN_REPORT_PROGRAM)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(TAVRIN_REPORT_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[0]);
    feed(pipeEnds[1]);
    ::close(pipeEnds[1]);
    ChildRun run;
    rusage usage{};
    ::wait4(pid, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKib = usage.ru_maxrss;
    return run;
}

bool writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put <= 0) return false;
        done += std::size_t(put);
    }
    return true;
}

// Every (size, wall) of the carbon-steel table, as the table lists them.
std::vector<std::pair<std::string, std::string>> tablePairs(const std::string& entriesFile) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::string command = std::string("'") + TAVRIN_REPORT_PROGRAM + "' --table '" + entriesFile + "'";
    FILE* table = ::popen(command.c_str(), "r");
    if (!table) return pairs;
    char line[4096];
    bool header = true;
    while (std::fgets(line, sizeof line, table)) {
        if (header) {
            header = false;
            continue;
        }
        // The size and the wall are the first two fields; neither holds a comma or a quote.
        const std::string text(line);
        const auto first = text.find(',');
        const auto second = text.find(',', first + 1);
        pairs.emplace_back(text.substr(0, first), text.substr(first + 1, second - first - 1));
    }
    ::pclose(table);
    return pairs;
}

std::string entriesFileName() { return (std::filesystem::current_path() / "case.ini").string(); }

std::map<std::string, ChildRun> runs;
std::size_t tableRows = 0;

void BM_Table(benchmark::State& state) {
    const std::string entries = entriesFileName();
    const std::size_t rows = tablePairs(entries).size();
    tableRows = rows;
    for (auto _ : state) {
        const ChildRun run = runReport({"--table", entries}, [](int) {});
        state.SetIterationTime(run.seconds);
        if (run.status != 0) state.SkipWithError("tavrin-report --table failed");
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Table)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Batch(benchmark::State& state) {
    const auto cases = std::size_t(state.range(0));
    const auto pairs = tablePairs(entriesFileName());
    if (pairs.empty()) {
        state.SkipWithError("no table rows");
        return;
    }
    ChildRun run;
    for (auto _ : state) {
        run = runReport({"--batch=-"}, [&](int fd) {
            std::string block = Columns;
            for (std::size_t k = 0; k < cases; ++k) {
                const auto& [size, wall] = pairs[k % pairs.size()];
                block += size + ",Carbon Steel,TP304," + wall + ",0,0.1,1,1,5,207,70\n";
                if (block.size() < 60000) continue;
                if (!writeAll(fd, block)) return;
                block.clear();
            }
            writeAll(fd, block);
        });
        state.SetIterationTime(run.seconds);
        if (run.status != 0) state.SkipWithError("tavrin-report --batch failed");
    }
    runs[std::to_string(cases)] = run;
    state.counters["peak_mib"] = double(run.peakKib) / 1024;
    state.counters["cases_per_s"] = double(cases) / run.seconds;
}
BENCHMARK(BM_Batch)->Arg(10'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (!enterCopyOfCatalogue(TAVRIN_SAMPLE_WORK_DIR, "/tmp/tavrin-bench-batch-XXXXXX")) {
        std::fprintf(stderr, "bench_batch: cannot prepare the sample catalogue from %s\n", TAVRIN_SAMPLE_WORK_DIR);
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::current_path();
    std::FILE* entries = std::fopen("case.ini", "wb");
    std::fputs("2\r\nCarbon Steel\r\nTP304\r\nSTD\r\n0\r\n0.1\r\n1\r\n1\r\n5\r\n207\r\n70\r\n", entries);
    std::fclose(entries);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);

    const auto small = runs.find("10000");
    const auto large = runs.find("1000000");
    const auto table = reporter.seconds.find("BM_Table");
    if (small != runs.end() && large != runs.end()) {
        const double ratio = double(large->second.peakKib) / double(small->second.peakKib);
        std::printf("\nratio peak memory 1,000,000 / 10,000 cases: %.2f (%.1f MiB / %.1f MiB; target <= %.2f) %s\n",
                    ratio, large->second.peakKib / 1024.0, small->second.peakKib / 1024.0, MemoryTarget,
                    ratio <= MemoryTarget ? "met" : "MISSED");
        if (table != reporter.seconds.end()) {
            const double tableRate = double(tableRows) / table->second;
            const double batchRate = 1e6 / large->second.seconds;
            const double rateRatio = batchRate / tableRate;
            std::printf("ratio batch cases/s / table rows/s: %.2f (%.0f / %.0f; target >= %.2f) %s\n", rateRatio,
                        batchRate, tableRate, RateTarget, rateRatio >= RateTarget ? "met" : "MISSED");
        }
    }
    return 0;
}
