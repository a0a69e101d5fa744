// SPDX-License-Identifier: GPL-3.0-or-later
// The window's start-up against a bare window. The start-up is the program's own: the main
// window TForm1 is created (its FormCreate reads the sample catalogue three times and the alloy
// file once, fills the lists and sets the defaults), then the About and nomenclature dialogs,
// hidden; the main window is shown and events are processed until it has been painted. The bare
// window is a plain QWidget of the same size, shown and painted the same way. Both run on Qt's
// offscreen platform in one process; the time ratio comes at the end, with the ratio of the
// peak memory of two child processes that each do one of the two and exit.

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/VarConst.h"
#include "ui/Windows.h"

namespace {

constexpr double TimeTarget = 1.5;
constexpr double MemoryTarget = 1.25;

// Notes the first paint of the window it watches.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Shows the window and processes events until it has been painted (at most five seconds).
bool showUntilPainted(QWidget& window) {
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (!watch.painted && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window.removeEventFilter(&watch);
    return watch.painted;
}

QSize mainWindowSize;

// The program's start-up; returns whether the main window was painted.
bool startUp() {
    const tavrin::ui::TavrinWindows windows = tavrin::ui::createWindows(QStringLiteral("Tavrin"));
    mainWindowSize = windows.Form1->size();
    return showUntilPainted(*windows.Form1);
}

bool bareWindow(const QSize& size) {
    QWidget window;
    window.resize(size);
    return showUntilPainted(window);
}

void BM_StartUp(benchmark::State& bench) {
    for (auto _ : bench)
        if (!startUp()) bench.SkipWithError("the main window was never painted");
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_BareWindow(benchmark::State& bench) {
    for (auto _ : bench)
        if (!bareWindow(mainWindowSize)) bench.SkipWithError("the bare window was never painted");
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

// One child process: this program again as `--peak=<what>`; it reports its time from before
// the application object to the first paint on a pipe, and its peak resident size comes from
// wait4.
struct ChildRun {
    bool ok = false;
    long peakKiB = 0;
    double milliseconds = 0;
};

ChildRun runChild(const char* what) {
    ChildRun run;
    int channel[2];
    if (::pipe(channel) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        ::dup2(channel[1], 1);
        ::close(channel[0]);
        ::close(channel[1]);
        const std::string arg = std::string("--peak=") + what;
        ::execl("/proc/self/exe", "bench_startup", arg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    char text[64] = {};
    std::size_t got = 0;
    for (ssize_t n; got + 1 < sizeof text && (n = ::read(channel[0], text + got, sizeof text - 1 - got)) > 0;)
        got += static_cast<std::size_t>(n);
    ::close(channel[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    run.ok = true;
    run.peakKiB = usage.ru_maxrss;
    run.milliseconds = std::atof(text);
    return run;
}

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Copies the sample catalogue into a fresh folder and makes it the working directory, so that
// no settings file is found and the defaults apply, as at a first start.
bool enterSampleFolder() {
    namespace fs = std::filesystem;
    char folder[] = "/tmp/tavrin-bench-startup-XXXXXX";
    if (!::mkdtemp(folder)) return false;
    std::error_code ec;
    for (const std::string* name : {&tavrin::PipeDataFileName, &tavrin::AlloyDataFileName})
        fs::copy_file(fs::path(TAVRIN_SAMPLE_WORK_DIR) / *name, fs::path(folder) / *name, ec);
    return !ec && ::chdir(folder) == 0;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!enterSampleFolder()) {
        std::fprintf(stderr, "bench_startup: cannot prepare the sample catalogue from %s\n", TAVRIN_SAMPLE_WORK_DIR);
        return 1;
    }
    const std::string workFolder = std::filesystem::current_path().string();

    // A child for the peak memory: one start-up or one bare window, then exit.
    if (argc == 2 && std::strncmp(argv[1], "--peak=", 7) == 0) {
        QElapsedTimer timer;
        timer.start();
        QApplication application(argc, argv);
        const bool form = std::strcmp(argv[1] + 7, "form") == 0;
        const bool painted = form ? startUp() : bareWindow(QSize(768, 526));
        std::printf("%.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
        std::filesystem::remove_all(workFolder);
        return painted ? 0 : 1;
    }

    // Repetitions make the ratio steady on a busy machine; arguments given later win.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5", aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    QApplication application(argc, argv);
    startUp(); // sets the main window's size for the bare window; fonts and styles are loaded once
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto form = reporter.seconds.find("BM_StartUp");
    const auto bare = reporter.seconds.find("BM_BareWindow");
    if (form != reporter.seconds.end() && bare != reporter.seconds.end()) {
        const double ratio = form->second / bare->second;
        std::printf("\nratio start-up / bare window (time, in one warm process): %.2f (%.2f ms / %.2f ms; target <= %.2f) %s\n", ratio,
                    form->second * 1e3, bare->second * 1e3, TimeTarget, ratio <= TimeTarget ? "met" : "MISSED");
    }
    // Whole processes, alternating, five of each: a cold start pays for the application
    // object, the platform and the fonts as well, as the program's user does.
    std::vector<long> formPeaks, barePeaks;
    std::vector<double> formTimes, bareTimes;
    for (int i = 0; i < 5; ++i) {
        const ChildRun f = runChild("form"), b = runChild("bare");
        if (!f.ok || !b.ok) {
            std::printf("a child process failed; no process figures\n");
            break;
        }
        formPeaks.push_back(f.peakKiB), barePeaks.push_back(b.peakKiB);
        formTimes.push_back(f.milliseconds), bareTimes.push_back(b.milliseconds);
    }
    if (!formPeaks.empty()) {
        const double f = median(formTimes), b = median(bareTimes);
        std::printf("ratio start-up / bare window (time, whole process from the application object): %.2f "
                    "(%.1f ms / %.1f ms; target <= %.2f) %s\n",
                    f / b, f, b, TimeTarget, f / b <= TimeTarget ? "met" : "MISSED");
        const long fp = median(formPeaks), bp = median(barePeaks);
        const double ratio = static_cast<double>(fp) / static_cast<double>(bp);
        std::printf("ratio start-up / bare window (peak memory): %.2f (%ld KiB / %ld KiB; target <= %.2f) %s\n", ratio,
                    fp, bp, MemoryTarget, ratio <= MemoryTarget ? "met" : "MISSED");
    }
    std::filesystem::remove_all(workFolder);
    return 0;
}
