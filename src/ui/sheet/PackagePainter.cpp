// SPDX-License-Identifier: GPL-3.0-or-later
#include "PackagePainter.h"

#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include "PackageContent.h"
#include "SheetPainter.h"
#include "data/VarConst.h"

namespace tavrin::ui {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("Package", text); }

// Every page's footer: the case (or the part of the package) at the left, the program and the
// package's time in the centre, the package (its calculation number and revision, else the
// words "Calculation package") and "Page n of N" at the right.
struct PackageFooter {
    QString centre;
    QString package;
    std::size_t pageCount = 0;

    void paint(QPainter& painter, const PageFrame& frame, const QString& left, std::size_t pageNumber) const {
        const QString page = QCoreApplication::translate("Sheet", "Page %1 of %2").arg(pageNumber).arg(pageCount);
        paintFooterLine(painter, frame, left, centre, package + QStringLiteral(" \u2014 ") + page);
    }
};

QString legs(std::size_t count) { return count == 1 ? tr("1 leg") : tr("%1 legs").arg(count); }

// Plans the pages: the cover's, the summary's, then each sheet's, counted in `sheetPages`
// (0 for a case without a sheet). The summary's page column and the cover's contents depend on
// the plan, and the plan on their lengths, so both are laid out until the plan holds (a page
// number one digit longer could, at worst, lengthen a row).
struct PlannedParts {
    PackagePlan plan;
    std::optional<LaidOutPages> cover, summary;
};

PlannedParts planPackage(QPaintDevice* device, const PageFrame& frame, const CalculationPackage& package,
                         const SheetDetails& details, const std::vector<std::size_t>& sheetPages) {
    PlannedParts parts;
    std::size_t coverPages = 1, summaryPages = 1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        PackagePlan& plan = parts.plan;
        plan.summaryPage = coverPages + 1;
        plan.sheetsPage = plan.summaryPage + summaryPages;
        plan.sheetPage.assign(sheetPages.size(), 0);
        std::size_t next = plan.sheetsPage;
        for (std::size_t r = 0; r < sheetPages.size(); ++r)
            if (sheetPages[r] > 0) {
                plan.sheetPage[r] = next;
                next += sheetPages[r];
            }
        plan.pageCount = next - 1;
        parts.cover.emplace(layOutCover(device, frame, package, details, plan));
        parts.summary.emplace(layOutSummary(device, frame, package.summary, plan));
        if (parts.cover->pages.size() == coverPages && parts.summary->pages.size() == summaryPages) return parts;
        coverPages = parts.cover->pages.size();
        summaryPages = parts.summary->pages.size();
    }
    parts.cover.reset(); // no plan held: not written
    return parts;
}

} // namespace

bool paintPackage(const CalculationPackage& package, const SheetDetails& details, QPagedPaintDevice& printer) {
    setUpSheetPage(printer, false);
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&printer)) {
        pdf->setTitle(tr("Calculation package"));
        pdf->setCreator(QStringLiteral("Tavrin %1").arg(QString::fromStdString(ProgramVersion)));
    }
    const PageFrame frame = sheetPageFrame(printer.pageLayout(), printer.logicalDpiX());
    const std::vector<tavrin::PackageRow>& rows = package.summary.rows;

    // First pass: each sheet laid out, its pages counted, and dropped.
    std::vector<std::size_t> sheetPages(rows.size(), 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].calculated) continue;
        const std::optional<CalculationSnapshot> snapshot = package.sheetOf(r);
        if (!snapshot) return false;
        sheetPages[r] = layOutSheet(&printer, frame, *snapshot, details).pages.size();
    }
    const PlannedParts parts = planPackage(&printer, frame, package, details, sheetPages);
    if (!parts.cover) return false;

    PackageFooter footer;
    footer.centre = QStringLiteral("Tavrin %1 \u2014 %2")
                        .arg(QString::fromStdString(ProgramVersion),
                             QLocale::c().toString(package.calculatedAt, QStringLiteral("yyyy-MM-dd HH:mm")));
    footer.package = calculationText(details);
    if (footer.package.isEmpty()) footer.package = tr("Calculation package");
    footer.pageCount = parts.plan.pageCount;

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    std::size_t pageNumber = 0;
    const QString coverLeft = tr("Cover: %1").arg(legs(rows.size()));
    paintPages(painter, printer, parts.cover->pages, frame,
               [&](QPainter& p, const PageFrame& f, std::size_t) { footer.paint(p, f, coverLeft, ++pageNumber); });
    const QString summaryLeft = tr("Summary: %1").arg(legs(rows.size()));
    paintPages(
        painter, printer, parts.summary->pages, frame,
        [&](QPainter& p, const PageFrame& f, std::size_t) { footer.paint(p, f, summaryLeft, ++pageNumber); }, true);

    // Second pass: each sheet laid out again, painted, and dropped before the next.
    bool planHeld = true;
    for (std::size_t r = 0; r < rows.size() && planHeld; ++r) {
        if (!rows[r].calculated) continue;
        const std::optional<CalculationSnapshot> snapshot = package.sheetOf(r);
        if (!snapshot) {
            planHeld = false;
            break;
        }
        const LaidOutSheet sheet = layOutSheet(&printer, frame, *snapshot, details);
        if (sheet.pages.size() != sheetPages[r]) {
            planHeld = false;
            break;
        }
        const QString left = shownText(QString::fromUtf8(rows[r].label.data(), qsizetype(rows[r].label.size()))) +
                             QStringLiteral(": ") + caseText(*snapshot);
        paintPages(
            painter, printer, sheet.pages, frame,
            [&](QPainter& p, const PageFrame& f, std::size_t) { footer.paint(p, f, left, ++pageNumber); }, true);
    }
    return painter.end() && planHeld && pageNumber == parts.plan.pageCount;
}

} // namespace tavrin::ui
