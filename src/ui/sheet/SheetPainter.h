// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation sheet, painted page by page onto a printer (a PDF file or a real printer):
// title, the title block and the verdict; time, program version, working folder and data files;
// the eleven entries; the sketch; the 27-line report; the span charts; the worked calculation;
// each page's footer names the case and numbers the page "Page n of m".
// Everything is drawn as text and vectors, so a PDF's text can be selected and searched.

#include <QPageSize>
#include <QString>

#include "ui/SheetModule.h"

class QPagedPaintDevice;

namespace tavrin::ui {

// A4, or Letter where the locale measures in US units.
QPageSize::PageSizeId sheetPageSize();

// Sets the page (unless `keepPageSize`, as after the print dialog), the margins and the
// document's title and creator, and paints the sheet on a PDF writer or a printer. False when
// it cannot be painted on.
bool paintSheet(const CalculationSnapshot& snapshot, const SheetDetails& details, QPagedPaintDevice& printer,
                bool keepPageSize);

} // namespace tavrin::ui
