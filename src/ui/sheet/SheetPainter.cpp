// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetPainter.h"

#include <cmath>
#include <tuple>

#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "data/VarConst.h"

namespace tavrin::ui {

// Turns one calculation snapshot into painted pages. Page size and margins go onto the device
// first, because the frame is computed from the resulting page layout and resolution. The blocks
// are then measured and paginated against that frame, and only then does a painter start and draw
// each page with its footer. The steps are separate functions that share no state beyond their
// arguments, so a caller can number pages across several sheets.
QPageSize::PageSizeId sheetPageSize() {
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

// Margins are set even when the page size is kept. On A4 the 18 mm sides leave 174 mm of width.
void setUpSheetPage(QPagedPaintDevice& device, bool keepPageSize) {
    if (!keepPageSize) device.setPageSize(QPageSize(sheetPageSize()));
    device.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
}

PageFrame sheetPageFrame(const QPageLayout& layout, int resolution) {
    PageFrame frame;
    frame.page = layout.paintRectPixels(resolution).toRectF();
    // Multiplying by 25.4's reciprocal in floating point keeps the fraction: 1200 dpi gives about
    // 472.4 pixels.
    frame.footerHeight = 10 * resolution / 25.4; // 10 mm
    return frame;
}

LaidOutSheet layOutSheet(QPaintDevice* device, const PageFrame& frame, const CalculationSnapshot& snapshot,
                         const SheetDetails& details) {
    constexpr double UsualChartMm = 95;
    LaidOutSheet sheet{sheetContent(device, frame.page.width(), snapshot, details, UsualChartMm), {}};
    // A reference, so height changes reach the blocks that the pages point to. A copy of the sheet
    // would still point into the original's blocks.
    BlockLayout& layout = sheet.content.layout;
    const double body = frame.bodyHeight();
    // With either chart absent there are no two heights to trade off, so one pagination is enough.
    if (!sheet.content.ratioChart || !sheet.content.forceChart) {
        sheet.pages = paginate(layout.blocks(), body);
        return sheet;
    }
    // The charts' heights are chosen for the flow of the pages: no page but the last left a
    // quarter empty, then as few pages as may be, then a last page at least a third full, then
    // the heights nearest the usual one. (The report and the charts are not split over pages,
    // so the heights decide where the pages break.) Only the two pictures change between the
    // layouts tried; every other block keeps its measured height.
    std::tuple<bool, std::size_t, bool, double> best;
    double bestRatio = 0, bestForce = 0;
    bool first = true;
    for (double ratioMm = 60; ratioMm <= 110; ratioMm += 10)
        for (double forceMm = 60; forceMm <= 160; forceMm += 10) {
            layout.setHeight(*sheet.content.ratioChart, layout.mm(ratioMm));
            layout.setHeight(*sheet.content.forceChart, layout.mm(forceMm));
            const Pages pages = paginate(layout.blocks(), body);
            bool middleFull = true;
            // The last page is left out here and judged by its own term in the score; a single
            // page therefore passes.
            for (std::size_t n = 0; n + 1 < pages.size(); ++n)
                middleFull = middleFull && filled(pages[n]) >= 0.75 * body;
            // Compared left to right, with false before true, so a later term only breaks ties in
            // the earlier ones. Steps of 10 from 60 never hit 95: 90 and 100 are both 5 away, so
            // the smallest distance is 10.
            const auto score = std::make_tuple(!middleFull, pages.size(), filled(pages.back()) < body / 3,
                                               std::fabs(ratioMm - UsualChartMm) + std::fabs(forceMm - UsualChartMm));
            // Strictly less keeps the first of equal scores, so 90 and 90 win over 100 and 100.
            if (first || score < best) {
                first = false;
                best = score;
                bestRatio = ratioMm;
                bestForce = forceMm;
            }
        }
    // The loops end with the heights at 110 and 160, so the best pair is put back and the pages
    // are made again from it.
    layout.setHeight(*sheet.content.ratioChart, layout.mm(bestRatio));
    layout.setHeight(*sheet.content.forceChart, layout.mm(bestForce));
    sheet.pages = paginate(layout.blocks(), body);
    return sheet;
}

void paintSheetFooter(QPainter& painter, const PageFrame& frame, const CalculationSnapshot& snapshot,
                      const SheetDetails& details, std::size_t pageNumber, std::size_t pageCount) {
    QString right = QCoreApplication::translate("Sheet", "Page %1 of %2").arg(pageNumber).arg(pageCount);
    // Without calculation text the dash is dropped too, leaving the page count alone.
    if (const QString calculation = calculationText(details); !calculation.isEmpty())
        right = calculation + QStringLiteral(" \u2014 ") + right;
    const QString centre = QStringLiteral("Tavrin %1 \u2014 %2")
                               .arg(QString::fromStdString(ProgramVersion),
                                    QLocale::c().toString(snapshot.calculatedAt, QStringLiteral("yyyy-MM-dd HH:mm")));
    paintFooterLine(painter, frame, caseText(snapshot, details.units), centre, right);
}

bool paintSheet(const CalculationSnapshot& snapshot, const SheetDetails& details, QPagedPaintDevice& printer,
                bool keepPageSize) {
    setUpSheetPage(printer, keepPageSize);
    const QString title = QCoreApplication::translate("Sheet", "Calculation sheet");
    const QString creator = QStringLiteral("Tavrin %1").arg(QString::fromStdString(ProgramVersion));
    // The title and creator setters belong to the concrete classes, not the shared base; another
    // kind of device is painted without them.
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&printer)) {
        pdf->setTitle(title);
        pdf->setCreator(creator);
    } else if (auto* system = dynamic_cast<QPrinter*>(&printer)) {
        system->setDocName(title);
        system->setCreator(creator);
    }

    const PageFrame frame = sheetPageFrame(printer.pageLayout(), printer.logicalDpiX());
    const LaidOutSheet sheet = layOutSheet(&printer, frame, snapshot, details);

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const std::size_t count = sheet.pages.size();
    // The page index starts at 0, the printed number at 1.
    paintPages(painter, printer, sheet.pages, frame, [&](QPainter& p, const PageFrame& f, std::size_t page) {
        paintSheetFooter(p, f, snapshot, details, page + 1, count);
    });
    return painter.end();
}

} // namespace tavrin::ui
