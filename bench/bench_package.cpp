// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation package against the sheet it is made of. Three whole processes of the program
// on the sample catalogue, run in turn: `tavrin --sheet OUT.pdf ENTRIES` (one case), and
// `tavrin --package OUT.pdf CASES` for 10 and for 100 cases of the catalogue (sizes, walls and
// materials in turn). Two figures count:
// - time: the 100-case package's CPU time (user and system) over one sheet's, at most 60 (each
//   case's sheet is laid out twice, to number the pages, and painted once; what one process
//   pays once, the application, the fonts, the module, is paid once for the package too);
// - memory: the 100-case package's peak resident memory over the 10-case one's, at most 1.5:
//   one case's sheet is released before the next is laid out, so only the summary grows.
// Medians of a few runs of each, on the same machine in the same run.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ChildRun.h"

namespace {

constexpr double TimeTarget = 60;
constexpr double MemoryTarget = 1.5;
constexpr int Runs = 3;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `count` cases of the sample catalogue, every one calculated: the sizes and walls in turn,
// every fourth of stainless steel, lengths and deflections that leave most within the allowable
// stress and some over it.
void writeCases(const std::string& path, int count) {
    static const char* const sizes[] = {"1/2", "3/4", "1", "1 1/2", "2", "3", "4", "6", "8", "10", "12", "14"};
    static const char* const walls[] = {"STD", "XS"};
    std::ofstream out(path, std::ios::binary);
    out << "case,size,material,grade,wall,insulation_thickness_mm,insulation_density,fluid_density,"
           "pipe_length_m,max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa\r\n";
    for (int n = 0; n < count; ++n) {
        const bool stainless = n % 4 == 3;
        out << "L-" << (n + 1) << ',' << sizes[n % 12] << ',' << (stainless ? "Stainless Steel,TP316" : "Carbon Steel,")
            << ',' << walls[(n / 12) % 2] << ",25,0.2,1," << 2 + n % 5 << ',' << 5 + 5 * (n % 7) << ','
            << (stainless ? "193,100" : "207,70") << "\r\n";
    }
}

} // namespace

int main() {
    namespace fs = std::filesystem;
    const char* other = std::getenv("TAVRIN_BENCH_SHEET_PROGRAM"); // another build's, as bench_sheet
    const std::string program = other ? other : TAVRIN_PROGRAM;
    std::string folder = "/tmp/tavrin-bench-package-XXXXXX";
    if (!::mkdtemp(folder.data())) return 1;
    for (const char* name : {"PipeData 01.dbs", "SSMaterialData 01.dbs"})
        fs::copy_file(fs::path(TAVRIN_SAMPLE_WORK_DIR) / name, fs::path(folder) / name);
    // The sheet of bench_sheet: the window's default case with a deflection, four pages.
    std::ofstream(fs::path(folder) / "case.ini", std::ios::binary)
        << "2\r\nCarbon Steel\r\nTP304\r\nSTD\r\n25\r\n0.2\r\n1\r\n1.5\r\n30\r\n207\r\n70\r\n";
    writeCases(folder + "/cases10.csv", 10);
    writeCases(folder + "/cases100.csv", 100);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1); // no remembered Sheet Details
    fs::create_directory(folder + "/runtime");
    fs::permissions(folder + "/runtime", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);

    const std::vector<std::string> sheet{program, "--sheet", "sheet.pdf", "case.ini"};
    const std::vector<std::string> small{program, "--package", "p10.pdf", "cases10.csv"};
    const std::vector<std::string> large{program, "--package", "p100.pdf", "cases100.csv"};
    std::vector<double> sheetTimes, smallTimes, largeTimes, smallPeaks, largePeaks;
    bool ok = true;
    for (int i = 0; i < Runs && ok; ++i) {
        const ChildRun s = runChild(sheet, folder), p10 = runChild(small, folder), p100 = runChild(large, folder);
        ok = s.ok && p10.ok && p100.ok;
        if (!ok) {
            std::printf("a child process failed (%s)\n", !s.ok ? "the sheet" : !p10.ok ? "10 cases" : "100 cases");
            break;
        }
        sheetTimes.push_back(s.cpuMilliseconds);
        smallTimes.push_back(p10.cpuMilliseconds), largeTimes.push_back(p100.cpuMilliseconds);
        smallPeaks.push_back(p10.peakKiB), largePeaks.push_back(p100.peakKiB);
    }
    fs::remove_all(folder);
    if (!ok) return 1;

    const double time = median(largeTimes) / median(sheetTimes);
    const double memory = median(largePeaks) / median(smallPeaks);
    std::printf("one sheet %.0f ms; package of 10 cases %.0f ms, %.1f MiB; of 100 cases %.0f ms, %.1f MiB "
                "(CPU time and peak resident memory, whole processes, medians of %d runs)\n",
                median(sheetTimes), median(smallTimes), median(smallPeaks) / 1024, median(largeTimes),
                median(largePeaks) / 1024, Runs);
    std::printf("ratio package of 100 cases / one sheet (CPU time): %.1f (target <= %.0f) %s\n", time, TimeTarget,
                time <= TimeTarget ? "met" : "MISSED");
    std::printf("ratio package of 100 cases / of 10 cases (peak memory): %.2f (target <= %.1f) %s\n", memory,
                MemoryTarget, memory <= MemoryTarget ? "met" : "MISSED");
    return 0;
}
