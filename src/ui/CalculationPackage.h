// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A calculation package made from a CASES file, as `tavrin --package` and the report's
// "Calculation Package..." make it: the file read whole (as tavrin-report --batch reads it,
// table/CaseCsv.h), every case calculated for the summary, then the PDF written whole through
// the sheet module, which asks for each calculated case's snapshot when it lays out its sheet.
// The data files are read once for the whole package.

#include <string>
#include <vector>

#include <QString>

#include "data/Catalogue.h"
#include "runtime/InputFile.h"
#include "ui/SheetModule.h"

namespace tavrin::ui {

struct PackageOutcome {
    bool written = false;
    std::string error; // when not written: why, naming the file (bytes, as writeFileWhole says it)
    std::size_t cases = 0;
    std::size_t notCalculated = 0;
    std::size_t overStressed = 0;
    // Each case not calculated: its label and message (UTF-8), "row 5 not calculated: Error in input data.".
    std::vector<std::string> failures;
};

// Reads the cases of `casesFile` (as opened: `-` is `standardInput`; `casesName` as the cover
// shows it), calculates them on the data files of `catalogue` with `decimalSeparator`, and
// writes the package as the PDF file `outFile` (bytes). Throws CsvError for a malformed CASES
// file and RunTimeError for a file that cannot be read (the CASES file, a data file), before
// anything is written.
PackageOutcome writeCalculationPackage(SheetModule& module, const Catalogue& catalogue, const std::string& casesFile,
                                       const QString& casesName, const ByteFetch& standardInput, char decimalSeparator,
                                       const SheetDetails& details, const std::string& outFile);

} // namespace tavrin::ui
