// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tavrin-report --batch: a CSV of cases in (table/CaseCsv.h), one CSV row of results out per
// case, in the order of the file. The cases stream: each is read, calculated and written before
// the next is read, so that the memory taken does not grow with the number of cases.

#include <ostream>
#include <string>

#include "data/Catalogue.h"
#include "data/UnitSystem.h"
#include "runtime/InputFile.h"

namespace tavrin::cli {

// Reads the cases from `casesFile` (`-`: `standardInput`), their numbers with
// `decimalSeparator`, and calculates them on the data files of `catalogue`, each file read once
// for the whole batch; the results are in `units`. Returns 0 when every case calculated, 1 when any failed (its message
// is in its row's error) or a message ended the run (the file or a data file could not be read), 2 for a malformed file
// ("tavrin-report: FILE:LINE: reason"): nothing on `out` when the header is at fault, the rows of the cases before the
// fault when a later record is.
int runBatchMode(const Catalogue& catalogue, const std::string& casesFile, char decimalSeparator,
                 const ByteFetch& standardInput, std::ostream& out, std::ostream& err,
                 UnitSystem units = UnitSystem::Metric);

} // namespace tavrin::cli
