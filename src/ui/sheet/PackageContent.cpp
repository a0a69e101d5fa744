// SPDX-License-Identifier: GPL-3.0-or-later
#include "PackageContent.h"

#include <QCoreApplication>
#include <QLocale>

#include "SheetContent.h"
#include "SheetFonts.h"
#include "data/VarConst.h"

namespace tavrin::ui {

namespace {

// Lays out the cover and the summary table of a calculation package, each as a column of blocks
// divided into pages. The page numbers they print come from a PackagePlan, which must be filled in
// beforehand. The cover leaves its page breaks to paginate; the summary makes its own, because its
// header row returns on each page. The summary's pages point into the layout's blocks, so they are
// built after the last block is added: a growing vector would move the blocks. Moving the result
// keeps those pointers good, while a copy's pages would still point into the original.
QString tr(const char* text) { return QCoreApplication::translate("Package", text); }

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr std::size_t column(PackageColumn c) { return static_cast<std::size_t>(c); }

// The summary's columns' shares of the width: the core's columns, then the page of the sheet.
const std::vector<double> SummaryFractions{0.12, 0.06, 0.08, 0.12, 0.08, 0.09, 0.09, 0.09, 0.13, 0.08, 0.06};
// Ten columns and the sheet page make eleven shares, which add up to 1. The check sees only the
// number of columns, so a new one needs its share added to the list by hand and the others
// reduced.
static_assert(column(PackageColumn::Count) == 10, "a share of the width for every column of the summary");

const QColor NotCalculatedShade(0xe8, 0xe8, 0xe8);

// Both ends are included, and a range of one page is worded as such: 3 and 3 give "page 3".
QString pages(std::size_t first, std::size_t last) {
    return first == last ? tr("page %1").arg(first) : tr("pages %1 to %2").arg(first).arg(last);
}

} // namespace

LaidOutPages layOutCover(QPaintDevice* device, const PageFrame& frame, const CalculationPackage& package,
                         const SheetDetails& details, const PackagePlan& plan) {
    const tavrin::PackageSummary& summary = package.summary;
    LaidOutPages cover{BlockLayout(device, frame.page.width()), {}};
    BlockLayout& s = cover.layout;
    s.paragraph(tr("Tavrin \u2014 Calculation Package"), sheetSansFont(18, true));
    s.paragraph(tr("Cantilever pipe check of every leg of a line list: straight pipes fixed at one end, each with an "
                   "imposed deflection at its free end"),
                sheetSansFont(10));
    s.space(3);
    addTitleBlock(s, details);
    s.space(3);
    // Joined into one text so that a single frame surrounds all three lines; one over-stressed leg
    // is enough to colour it.
    const QString verdict =
        utf8(summary.headline) + QLatin1Char('\n') + utf8(summary.counts) + QLatin1Char('\n') + utf8(summary.largest);
    s.framed(verdict, sheetSansFont(10.5, true), summary.overStressed > 0 ? SheetOverStressColour : QColor(Qt::black));

    s.heading(tr("What this package checks"));
    s.paragraph(tr("Each case of the cases file is one leg: a straight pipe of the catalogue, fixed at one end, whose "
                   "free end is moved by the maximum deflection. For each leg the calculation gives the tip force "
                   "and the moment at the fixed end that this deflection takes, the bending stress there and its "
                   "ratio to the allowable stress, and the minimum length for which the bending stress stays within "
                   "the allowable stress. A leg is over-stressed when the magnitude of its stress ratio is 100 % or "
                   "more. A case that cannot be calculated is listed with the reason and has no sheet."),
                sheetSansFont(10));
    s.space(2);
    // Counts both ends: sheets from page 5 to page 9 make 5. A plan that ends before sheetsPage
    // has no sheets, and the comparison keeps the unsigned subtraction from wrapping round.
    const std::size_t sheets = plan.pageCount >= plan.sheetsPage ? plan.pageCount - plan.sheetsPage + 1 : 0;
    // The summary is taken to end just before the sheets: summaryPage 2 and sheetsPage 5 give
    // "pages 2 to 4". So sheetsPage must be set even when no leg was calculated.
    QString contents = tr("The summary of every leg, in the order of the cases file: %1.")
                           .arg(pages(plan.summaryPage, plan.sheetsPage - 1));
    contents += QLatin1Char(' ');
    contents += sheets > 0 ? tr("The calculation sheet of each leg calculated, in the same order: %1.")
                                 .arg(pages(plan.sheetsPage, plan.pageCount))
                           : tr("No leg was calculated: there are no calculation sheets.");
    s.paragraph(contents, sheetSansFont(10));
    s.space(3);
    const QString casesFile = package.casesFile == QLatin1String("-") ? tr("(standard input)") : package.casesFile;
    s.table({{tr("Item"), tr("Value")},
             {tr("Calculated"), QLocale::c().toString(package.calculatedAt, QStringLiteral("yyyy-MM-dd HH:mm:ss t"))},
             {tr("Program"), tr("Tavrin %1").arg(QString::fromStdString(ProgramVersion))},
             {tr("Working folder"), shownText(package.workingFolder)},
             {tr("Cases file"), shownText(casesFile)},
             {tr("Pipe catalogue"), QString::fromStdString(PipeDataFileName)},
             {tr("Grade file"), QString::fromStdString(AlloyDataFileName)},
             {tr("Legs"), QString::number(summary.rows.size())}},
            {0.25, 0.75});
    // Comes last, when every block of the cover has been added.
    cover.pages = paginate(s.blocks(), frame.bodyHeight());
    return cover;
}

LaidOutPages layOutSummary(QPaintDevice* device, const PageFrame& frame, const tavrin::PackageSummary& summary,
                           const PackagePlan& plan) {
    LaidOutPages table{BlockLayout(device, frame.page.width()), {}};
    BlockLayout& s = table.layout;
    s.paragraph(tr("Summary"), sheetSansFont(14, true));
    s.paragraph(tr("Every case of the cases file in its order: the entries that tell the legs apart, the results, "
                   "the verdict in words (OVER-STRESS in red; NOT CALCULATED, shaded, with the reason) and the page "
                   "of the leg's calculation sheet. A case without a name in the file is named by its row (the "
                   "header is row 1)."),
                sheetSansFont(9));
    s.space(2);
    // The number of blocks so far is also the index of the next one, the header row; the page
    // breaks below rely on this.
    const std::size_t opening = s.blocks().size(); // the heading and its paragraph, on the first page only

    const QFont font = sheetSansFont(7.5), bold = sheetSansFont(7.5, true);
    std::vector<QString> header;
    for (const std::string& title : summary.columns) header.push_back(utf8(title));
    header.push_back(tr("Sheet page"));
    s.tableRow(header, SummaryFractions, bold);
    // The result columns, joined for the message of a case not calculated.
    const std::size_t firstResult = column(PackageColumn::BendingStress), resultEnd = column(PackageColumn::Count);
    // A failed case keeps the shares of its entry columns, then has one wide cell and the page
    // column. As the wide cell takes the sum of the shares it replaces, the page column stays in
    // line with the other rows.
    std::vector<double> failedFractions(SummaryFractions.begin(), SummaryFractions.begin() + long(firstResult));
    double joined = 0;
    for (std::size_t c = firstResult; c < resultEnd; ++c) joined += SummaryFractions[c];
    failedFractions.push_back(joined);
    failedFractions.push_back(SummaryFractions.back());

    for (std::size_t r = 0; r < summary.rows.size(); ++r) {
        const tavrin::PackageRow& row = summary.rows[r];
        std::vector<QString> cells;
        // A failed case gives only its entries here; its verdict and reason go into the joined
        // cell.
        for (std::size_t c = 0; c < (row.calculated ? resultEnd : firstResult); ++c)
            cells.push_back(shownText(utf8(row.cells[c])));
        // Page 0 stands for no sheet and is shown as a dash, as is a row for which the plan has no
        // entry.
        const std::size_t page = r < plan.sheetPage.size() ? plan.sheetPage[r] : 0;
        if (row.calculated) {
            cells.push_back(page > 0 ? QString::number(page) : QStringLiteral("\u2014"));
            s.tableRow(cells, SummaryFractions, row.overStress ? bold : font,
                       row.overStress ? SheetOverStressColour : QColor(Qt::black));
        } else {
            // Both texts are put in by one call, so a "%2" within the first is not taken for a
            // place to fill.
            cells.push_back(QStringLiteral("%1: %2").arg(utf8(row.cells[column(PackageColumn::Verdict)]),
                                                         shownText(utf8(row.error))));
            cells.push_back(QStringLiteral("\u2014"));
            s.tableRow(cells, failedFractions, font, Qt::black, NotCalculatedShade);
        }
    }

    // The rows on pages, each page's under the header; the first page's under the heading too.
    const std::vector<Block>& blocks = s.blocks();
    const Block* headerRow = &blocks[opening];
    const double body = frame.bodyHeight();
    table.pages.emplace_back();
    double used = 0;
    // The first page takes the heading, its paragraph, the gap and the header row without a check
    // of the height.
    for (std::size_t b = 0; b <= opening; ++b) {
        table.pages.back().push_back(&blocks[b]);
        used += blocks[b].height;
    }
    for (std::size_t b = opening + 1; b < blocks.size(); ++b) {
        // A row that does not fit opens a new page, unless only the header precedes it: a row
        // taller than a page is then placed all the same, not left behind a page with nothing but
        // a header. With a body of 700 and 690 used, a row of 20 moves on; under a header of 25
        // the new page then has 45 used.
        if (used + blocks[b].height > body && table.pages.back().back() != headerRow) {
            // The same header block is listed again on each page, so it is measured once and
            // painted many times; its height counts on each page.
            table.pages.push_back({headerRow});
            used = headerRow->height;
        }
        table.pages.back().push_back(&blocks[b]);
        used += blocks[b].height;
    }
    return table;
}

} // namespace tavrin::ui
