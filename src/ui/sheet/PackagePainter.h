// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A calculation package painted onto a paged device: the cover, the summary, then each
// calculated case's sheet as the sheet alone is painted (SheetPainter.h), every page with the
// package's footer and numbered through the whole package.
//
// The pages are numbered before anything is painted, in two passes over the cases: the first
// lays each case's sheet out to count its pages, then drops it; the second lays it out again,
// paints it and drops it before the next. Only the summary is held for the whole package.

#include "ui/SheetModule.h"

class QPagedPaintDevice;

namespace tavrin::ui {

// Sets up the page (setUpSheetPage), the document's title and creator, and paints the package.
// False when it cannot be painted on, or a case's sheet cannot be made or comes out with
// another number of pages than it was counted with (nothing is then worth keeping).
bool paintPackage(const CalculationPackage& package, const SheetDetails& details, QPagedPaintDevice& printer);

} // namespace tavrin::ui
