// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calculation Package..." of the report's menu, once its files are chosen: the package of a
// CASES file written as a PDF (ui/CalculationPackage.h), and how that went told in a box: the
// reason when nothing was written (a malformed CASES file with its line, a file that cannot be
// read, a failed write, an output file that is one the program reads), and the cases that were
// not calculated when the package was written without their sheets.

#include <QString>

#include "data/Catalogue.h"
#include "ui/SheetModule.h"

class QWidget;

namespace tavrin::ui {

// Writes the package of `casesFile` as `outFile` on the data files of `catalogue`, with the
// decimal separator `separator`, under a wait cursor. True when the package was written.
bool writePackageFromWindow(QWidget* window, const QString& programTitle, SheetModule& module,
                            const Catalogue& catalogue, char separator, const QString& casesFile,
                            const QString& outFile, const SheetDetails& details);

} // namespace tavrin::ui
