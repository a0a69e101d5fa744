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

class QPrinter;

namespace tavrin::ui {

// A4, or Letter where the locale measures in US units.
QPageSize::PageSizeId sheetPageSize();

// Sets the printer's page (unless `keepPageSize`, as after the print dialog) and margins, and
// paints the sheet. False with the reason in `error` when the printer cannot be painted on
// (for a PDF: the file cannot be written).
bool paintSheet(const CalculationSnapshot& snapshot, const SheetDetails& details, QPrinter& printer, bool keepPageSize,
                QString* error);

} // namespace tavrin::ui
