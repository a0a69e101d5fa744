// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a calculation package says before its sheets, as blocks on pages: the cover (the title
// block, what the package checks, its verdict in words and figures, where its parts begin) and
// the summary table of every case, its header repeated on every page it runs over.

#include <cstddef>
#include <vector>

#include "BlockLayout.h"
#include "SheetPages.h"
#include "ui/SheetModule.h"

namespace tavrin::ui {

// Pages laid out, and the blocks they point into.
struct LaidOutPages {
    BlockLayout layout;
    Pages pages;
};

// The first page of each part of the package, from 1: where the summary begins, where the
// sheets begin, and the first page of each summary row's sheet (0 for a case without one).
struct PackagePlan {
    std::size_t summaryPage = 2;
    std::size_t sheetsPage = 3;
    std::size_t pageCount = 2;
    std::vector<std::size_t> sheetPage;
};

// The cover, for a device and a page frame; the plan says where the parts begin.
LaidOutPages layOutCover(QPaintDevice* device, const PageFrame& frame, const CalculationPackage& package,
                         const SheetDetails& details, const PackagePlan& plan);

// The summary: a heading and what the table shows, then one row a case (over-stressed rows
// in red, rows not calculated shaded, each with its verdict in words and its message), the
// header row on top of every page; the last column the page of the case's sheet in the plan.
LaidOutPages layOutSummary(QPaintDevice* device, const PageFrame& frame, const tavrin::PackageSummary& summary,
                           const PackagePlan& plan);

} // namespace tavrin::ui
