// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation sheet of one case on pages (SheetContent.h says what it holds, SheetPages.h
// how pages are painted): its page setup, its layout with the charts' heights chosen for the
// flow of the pages, its footer, and the whole sheet painted onto a printer (a PDF file or a
// real printer). Everything is drawn as text and vectors, so a PDF's text can be selected and
// searched.

#include <QPageSize>
#include <QString>

#include "SheetContent.h"
#include "SheetPages.h"
#include "ui/SheetModule.h"

class QPageLayout;
class QPagedPaintDevice;

namespace tavrin::ui {

// A4, or Letter where the locale measures in US units.
QPageSize::PageSizeId sheetPageSize();

// Sets the device's page (unless `keepPageSize`, as after the print dialog) and margins.
void setUpSheetPage(QPagedPaintDevice& device, bool keepPageSize);

// The frame of the sheet's pages for a device's page layout and resolution (dots per inch).
PageFrame sheetPageFrame(const QPageLayout& layout, int resolution);

// One case's sheet, laid out: its blocks and its pages, which point into them. The blocks refer
// to the snapshot, which must outlive them.
struct LaidOutSheet {
    SheetContent content;
    Pages pages;
};

// The sheet's blocks, each text measured once, on pages; the heights of the charts are chosen
// for the flow of the pages.
LaidOutSheet layOutSheet(QPaintDevice* device, const PageFrame& frame, const CalculationSnapshot& snapshot,
                         const SheetDetails& details);

// The sheet's footer: the case at the left, the program and the time of the calculation in the
// centre, the calculation number and revision and "Page n of m" at the right.
void paintSheetFooter(QPainter& painter, const PageFrame& frame, const CalculationSnapshot& snapshot,
                      const SheetDetails& details, std::size_t pageNumber, std::size_t pageCount);

// Sets up the page (setUpSheetPage), the document's title and creator, and paints the sheet on
// a PDF writer or a printer. False when it cannot be painted on.
bool paintSheet(const CalculationSnapshot& snapshot, const SheetDetails& details, QPagedPaintDevice& printer,
                bool keepPageSize);

} // namespace tavrin::ui
