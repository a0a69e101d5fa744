// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tavrin-report --table: the all-sizes table for the entries' material as CSV, one row per
// distinct size and wall, with the case's other entries; over-stressed rows in red on a terminal.

#include <ostream>

#include "data/Catalogue.h"
#include "data/Entries.h"
#include "data/UnitSystem.h"

namespace tavrin::cli {

// The data files are those of `catalogue`, each read once for the table. The entries are read
// with `decimalSeparator`; the table's numbers are written with ".", the results in `units`.
// Returns the exit status: 0 when the table was written (rows may carry errors), 1 when a
// message ended the run (an entry number that does not convert, a data file that cannot be
// read, "Error #2."), with no table.
int runTableMode(const Catalogue& catalogue, const EntryTexts& entries, char decimalSeparator, std::ostream& out,
                 std::ostream& err, bool colour, UnitSystem units = UnitSystem::Metric);

} // namespace tavrin::cli
