// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The all-sizes table as CSV (RFC 4180), the same for every front end and for a batch of cases:
// the row's size and wall, the case's other entries as typed, then the results with "." and
// three decimals whatever the user's separator, "yes"/"no" for over-stress, and the error. A
// failed row leaves the result columns empty. The results are in the report's metric units or
// in US customary units (ResultColumns.h), the column names carrying the unit either way; a
// row whose US figures are beyond the extended range is a failed row with the overflow's
// message.

#include <string>
#include <string_view>
#include <vector>

#include "data/UnitSystem.h"
#include "table/SizeTable.h"

namespace tavrin {

// The column names: size and wall, the other entries (entryColumn, in the entry table's order),
// the results with their units, and error.
std::vector<std::string> tableCsvColumns(UnitSystem units = UnitSystem::Metric);

// The header line, without line end.
extern const std::string TableCsvHeader;
std::string tableCsvHeader(UnitSystem units);

// The fields of one row without the case's entries: size, wall, the results with three
// decimals and `separator`, and error; the window's Compare Sizes dialog shows them as they are.
std::vector<std::string> tableFields(const TableRow& row, char separator, UnitSystem units = UnitSystem::Metric);

// One row as a CSV record, with its LF: the fields with ".".
std::string tableCsvRecord(const TableRow& row, UnitSystem units = UnitSystem::Metric);

// The fields of a row, in the order of tableCsvColumns.
std::vector<std::string> tableCsvFields(const TableRow& row, UnitSystem units = UnitSystem::Metric);

} // namespace tavrin
