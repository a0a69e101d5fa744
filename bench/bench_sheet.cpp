// SPDX-License-Identifier: GPL-3.0-or-later
// One calculation sheet against a fair baseline. The sheet is the program's own: `tavrin
// --sheet OUT.pdf ENTRIES` on the sample catalogue, a whole process (the application, the
// catalogue, the calculation, the layout of the four pages with their two charts and the
// sketch, the PDF). The baseline is a small Qt program of this benchmark's own: a whole process
// that writes a four-page PDF of wrapped text through the same printer, in the sheet's fonts
// and sizes, as any Qt program that prints four pages of text pays. The figure that counts is
// the CPU time (user and system) of the two, in pairs of child processes run back to back, each
// in turn first, judged on the median of the pairs' ratios (bench_startup says why).
//
// Where the sheet's time went before its texts were measured once: the layout was built for
// each of the 66 pairs of chart heights tried, and 60 % of the process's instructions measured
// the same texts again. Now only the two charts' heights change between the layouts tried.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "ChildRun.h"

namespace {

constexpr double TimeTarget = 2.5;
constexpr int ProcessRuns = 15;

QFont font(const char* family, double points, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The baseline: four A4 pages of wrapped text in the sheet's fonts (Liberation Sans 18, 12, 10,
// 9, 8 and 7 point, bold and regular, and Liberation Mono 9 and 8), written as a PDF.
bool writeTextPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&printer)) return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution()).toRectF();
    const QFont fonts[] = {
        font("Liberation Sans", 18, true), font("Liberation Sans", 12, true), font("Liberation Sans", 10),
        font("Liberation Sans", 10, true), font("Liberation Sans", 9),        font("Liberation Sans", 8),
        font("Liberation Sans", 7),        font("Liberation Mono", 9),        font("Liberation Mono", 8)};
    const QString text = QStringLiteral(
        "Bending stress [MPa] = 3 E delta OD / (2 L^2) = 3 x 207000 x 25 x 60.325 / (2 x 1500^2) = 208.174; the "
        "stress ratio is the bending stress over the allowable stress, 297.392 %, and the minimum length 2.587 m.");
    for (int n = 0; n < 4; ++n) {
        if (n > 0) printer.newPage();
        double y = 0;
        for (int i = 0; y < page.height() * 0.9; ++i) {
            p.setFont(fonts[i % std::size(fonts)]);
            const QRectF box(0, y, page.width(), page.height() - y);
            const QRectF used = p.boundingRect(box, Qt::TextWordWrap, text);
            p.drawText(box, Qt::TextWordWrap, text);
            y += used.height();
        }
    }
    return p.end();
}

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool pages(const std::string& pdf, int expected) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.find("/Count " + std::to_string(expected)) != std::string::npos;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 3 && std::strcmp(argv[1], "--text-pdf") == 0) { // the baseline child
        QApplication application(argc, argv);
        return writeTextPdf(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    namespace fs = std::filesystem;
    // The program measured: the build's, or another (TAVRIN_BENCH_SHEET_PROGRAM, for a figure
    // of an older build on the same machine).
    const char* other = std::getenv("TAVRIN_BENCH_SHEET_PROGRAM");
    const std::string program = other ? other : TAVRIN_PROGRAM;
    std::string folder = "/tmp/tavrin-bench-sheet-XXXXXX";
    if (!::mkdtemp(folder.data())) return 1;
    for (const char* name : {"PipeData 01.dbs", "SSMaterialData 01.dbs"})
        fs::copy_file(fs::path(TAVRIN_SAMPLE_WORK_DIR) / name, fs::path(folder) / name);
    // The sheet of the window's default case with a deflection: four pages, both charts.
    std::ofstream(fs::path(folder) / "case.ini", std::ios::binary)
        << "2\r\nCarbon Steel\r\nTP304\r\nSTD\r\n25\r\n0.2\r\n1\r\n1.5\r\n30\r\n207\r\n70\r\n";
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1); // no remembered Sheet Details
    fs::create_directory(folder + "/runtime");
    fs::permissions(folder + "/runtime", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1); // which Qt would warn about
    const std::vector<std::string> sheet{program, "--sheet", "sheet.pdf", "case.ini"};
    const std::vector<std::string> text{"/proc/self/exe", "--text-pdf", "text.pdf"};

    std::vector<double> sheetTimes, textTimes, ratios;
    for (int i = 0; i < ProcessRuns; ++i) {
        ChildRun s, t;
        if (i % 2 == 0)
            s = runChild(sheet, folder), t = runChild(text, folder);
        else
            t = runChild(text, folder), s = runChild(sheet, folder);
        if (!s.ok || !t.ok) {
            std::printf("a child process failed (%s)\n", s.ok ? "the baseline" : program.c_str());
            break;
        }
        sheetTimes.push_back(s.cpuMilliseconds), textTimes.push_back(t.cpuMilliseconds);
        ratios.push_back(s.cpuMilliseconds / t.cpuMilliseconds);
    }
    const bool fourPages = pages(folder + "/sheet.pdf", 4) && pages(folder + "/text.pdf", 4);
    fs::remove_all(folder);
    if (ratios.empty()) return 1;
    if (!fourPages) std::printf("the sheet or the baseline did not have four pages\n");
    const double ratio = median(ratios);
    std::printf("ratio one sheet / four pages of text (CPU time, whole process, median of %zu pairs): %.2f "
                "(medians %.1f ms / %.1f ms; target <= %.2f) %s\n",
                ratios.size(), ratio, median(sheetTimes), median(textTimes), TimeTarget,
                ratio <= TimeTarget && fourPages ? "met" : "MISSED");
    return 0;
}
