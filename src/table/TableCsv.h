// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The all-sizes table as CSV (RFC 4180), the same for every front end: numbers with "." and
// three decimals whatever the user's separator, "yes"/"no" for over-stress, and on a failed
// pair only the size, the wall and the error.

#include <string>
#include <string_view>
#include <vector>

#include "table/SizeTable.h"

namespace tavrin {

inline constexpr std::string_view TableCsvHeader =
    "size,wall,outside_diameter_mm,wall_thickness_mm,total_weight_kgf,deflection_force_kgf,"
    "deflection_moment_kgfm,bending_stress_mpa,stress_ratio_percent,over_stress,min_length_m,error";

// The fields of one row in the header's order, numbers with three decimals and `separator`;
// the window shows them as they are.
std::vector<std::string> tableFields(const TableRow& row, char separator);

// One row as a CSV record, with its LF: the fields with ".".
std::string tableCsvRecord(const TableRow& row);

} // namespace tavrin
