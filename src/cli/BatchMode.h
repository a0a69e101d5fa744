// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tavrin-report --batch: a CSV of cases in (table/CaseCsv.h), one CSV row of results out per
// case, in the order of the file, each written as soon as it is calculated.

#include <istream>
#include <ostream>
#include <string>

#include "data/Catalogue.h"

namespace tavrin::cli {

// Reads the cases from `casesFile` (`-`: `in`), their numbers with `decimalSeparator`, and
// calculates them on the data files of `catalogue`, each file read once for the whole batch. Returns
// 0 when every case calculated, 1 when any failed (its message is in its row's error) or a
// message ended the run (the file or a data file could not be read), 2 for a malformed file
// ("tavrin-report: FILE:LINE: reason", nothing on `out`).
int runBatchMode(const Catalogue& catalogue, const std::string& casesFile, char decimalSeparator, std::istream& in,
                 std::ostream& out, std::ostream& err);

} // namespace tavrin::cli
