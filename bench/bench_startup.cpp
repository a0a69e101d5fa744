// SPDX-License-Identifier: GPL-3.0-or-later
// The window's start-up against a fair baseline. The start-up is the program's own: the main
// window TForm1 is created (its creation handler reads the sample catalogue three times and the alloy
// file once, fills the lists and sets the defaults), then the About and nomenclature dialogs,
// hidden; the main window is shown and events are processed until it has been painted. The
// baseline is a window of the same size made of the same standard widgets (13 labels, 7 line
// edits, 4 editable combo boxes with items, 4 buttons, a 27-line fixed-pitch text area and one
// picture), shown and painted the same way: what any Qt program with such a window pays. Both
// run on Qt's offscreen platform. The figures that count are whole processes (child processes
// that each do one of the two and exit), medians of several: the CPU time and the peak memory.
//
// Where the program's start-up goes beyond the baseline (callgrind on the two child processes):
// both pay alike for the application object, the libraries and fontconfig's font database. The
// program adds the fonts that its controls ask for beyond the default one (the larger size
// caption, the controls' own size, the bold headings), each matched and loaded once, and the
// sketch, parsed at creation and drawn at the first paint. The sketch's labels are set in the
// controls' font and scaled: Qt SVG's own text loaded a font of 100 px besides, which cost
// twice the rest of the sketch. Drawing the nomenclature dialog's picture at creation cost
// nearly as much as the sketch again, and its pixels half a megabyte; it is drawn when the
// dialog is first shown.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "data/VarConst.h"
#include "ui/Windows.h"

namespace {

constexpr double TimeTarget = 1.10;
constexpr double MemoryTarget = 1.05;
// Pairs of child processes (one start-up, one baseline window). With 15, the figure moved from
// one run of this benchmark to the next by more than the margin it measures.
constexpr int ProcessRuns = 31;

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
    const tavrin::ui::TavrinWindows windows =
        tavrin::ui::createWindows(QStringLiteral("Tavrin"), tavrin::Catalogue("."));
    mainWindowSize = windows.mainWindow->size();
    return showUntilPainted(*windows.mainWindow);
}

// The baseline window, with the main window's standard widgets and as many items.
bool fairWindow(const QSize& size) {
    QWidget window;
    window.resize(size);
    int y = 8;
    const auto place = [&y](QWidget* w, int x, int width, int height = 21) { w->setGeometry(x, y, width, height); };
    for (int i = 0; i < 13; ++i) {
        auto* label = new QLabel(QStringLiteral("Caption %1 (mm)").arg(i), &window);
        label->setGeometry(8 + (i % 2) * 200, 8 + (i / 2) * 26, 120, 13);
    }
    y = 8;
    for (int i = 0; i < 7; ++i, y += 26) place(new QLineEdit(QStringLiteral("207"), &window), 130, 60);
    const int itemCounts[] = {44, 2, 20, 20};
    for (const int count : itemCounts) {
        auto* box = new QComboBox(&window);
        box->setEditable(true);
        for (int i = 0; i < count; ++i) box->addItem(QStringLiteral("SCH %1").arg(i));
        place(box, 330, 120);
        y += 26;
    }
    for (int i = 0; i < 4; ++i)
        (new QPushButton(QStringLiteral("Button %1").arg(i), &window))->setGeometry(8 + i * 90, 300, 75, 25);
    auto* report = new QPlainTextEdit(&window);
    report->setReadOnly(true);
    report->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    QStringList lines;
    for (int i = 0; i < 27; ++i)
        lines << QStringLiteral("Line %1 of the report [Kgf]   = %2").arg(i).arg(i * 12.345, 0, 'f', 3);
    report->setPlainText(lines.join(QLatin1Char('\n')));
    report->setGeometry(460, 8, 300, 500);
    QPixmap picture(240, 160);
    picture.fill(Qt::white);
    auto* image = new QLabel(&window);
    image->setPixmap(picture);
    image->setGeometry(8, 340, 240, 160);
    return showUntilPainted(window);
}

void BM_StartUp(benchmark::State& bench) {
    for (auto _ : bench)
        if (!startUp()) bench.SkipWithError("the main window was never painted");
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_FairWindow(benchmark::State& bench) {
    for (auto _ : bench)
        if (!fairWindow(mainWindowSize)) bench.SkipWithError("the baseline window was never painted");
}
BENCHMARK(BM_FairWindow)->Unit(benchmark::kMillisecond);

// One child process: this program again as `--peak=<what>`; its CPU time (user and system)
// and peak resident size come from wait4.
struct ChildRun {
    bool ok = false;
    long peakKiB = 0;
    double cpuMilliseconds = 0;
};

ChildRun runChild(const char* what) {
    ChildRun run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        const std::string arg = std::string("--peak=") + what;
        ::execl("/proc/self/exe", "bench_startup", arg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    run.ok = true;
    run.peakKiB = usage.ru_maxrss;
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    run.cpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    return run;
}

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!enterCopyOfCatalogue(TAVRIN_SAMPLE_WORK_DIR, "/tmp/tavrin-bench-startup-XXXXXX")) {
        std::fprintf(stderr, "bench_startup: cannot prepare the sample catalogue from %s\n", TAVRIN_SAMPLE_WORK_DIR);
        return 1;
    }
    const std::string workFolder = std::filesystem::current_path().string();

    // A child process: one start-up or one baseline window, then exit.
    if (argc == 2 && std::strncmp(argv[1], "--peak=", 7) == 0) {
        QApplication application(argc, argv);
        const bool form = std::strcmp(argv[1] + 7, "form") == 0;
        const bool painted = form ? startUp() : fairWindow(QSize(768, 526));
        std::filesystem::remove_all(workFolder);
        return painted ? 0 : 1;
    }

    QApplication application(argc, argv);
    startUp(); // sets the main window's size for the baseline; fonts and styles are loaded once
    const std::map<std::string, double> seconds = runForMedians(argc, argv);

    const auto form = seconds.find("BM_StartUp");
    const auto fair = seconds.find("BM_FairWindow");
    if (form != seconds.end() && fair != seconds.end())
        std::printf("\nratio start-up / baseline window (time, in one warm process, for information): %.2f "
                    "(%.2f ms / %.2f ms)\n",
                    form->second / fair->second, form->second * 1e3, fair->second * 1e3);
    // Whole processes, in pairs: a cold start pays for the application object, the platform,
    // the fonts and every library the program loads, as the program's user does. The two of a
    // pair run back to back, in turn first, and the CPU time is judged on the median of the
    // pairs' ratios: the host's speed drifts by more than the margin within seconds, and a
    // pair sees the same speed where the medians of the two kinds each see their own. (Under
    // bursts of load on the other core, five runs gave 1.088 to 1.109 this way, and 1.077 to
    // 1.149 as the ratio of the two medians.)
    std::vector<long> formPeaks, fairPeaks;
    std::vector<double> formTimes, fairTimes, pairRatios;
    for (int i = 0; i < ProcessRuns; ++i) {
        ChildRun f, b;
        if (i % 2 == 0)
            f = runChild("form"), b = runChild("fair");
        else
            b = runChild("fair"), f = runChild("form");
        if (!f.ok || !b.ok) {
            std::printf("a child process failed; no process figures\n");
            break;
        }
        formPeaks.push_back(f.peakKiB), fairPeaks.push_back(b.peakKiB);
        formTimes.push_back(f.cpuMilliseconds), fairTimes.push_back(b.cpuMilliseconds);
        pairRatios.push_back(f.cpuMilliseconds / b.cpuMilliseconds);
    }
    if (!formPeaks.empty()) {
        const double cpuRatio = median(pairRatios);
        std::printf("ratio start-up / baseline window (CPU time, whole process, median of %zu pairs): %.3f "
                    "(medians %.1f ms / %.1f ms; target <= %.2f) %s\n",
                    pairRatios.size(), cpuRatio, median(formTimes), median(fairTimes), TimeTarget,
                    cpuRatio <= TimeTarget ? "met" : "MISSED");
        const long fp = median(formPeaks), bp = median(fairPeaks);
        const double ratio = static_cast<double>(fp) / static_cast<double>(bp);
        std::printf("ratio start-up / baseline window (peak memory, whole process, median of %zu): %.3f "
                    "(%ld KiB / %ld KiB; target <= %.2f) %s\n",
                    formPeaks.size(), ratio, fp, bp, MemoryTarget, ratio <= MemoryTarget ? "met" : "MISSED");
    }
    std::filesystem::remove_all(workFolder);
    return 0;
}
