// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The all-sizes table as CSV (RFC 4180), the same for every front end: numbers with "." and
// three decimals whatever the user's separator, "yes"/"no" for over-stress, and on a failed
// pair only the size, the wall and the error.

#include <string>
#include <string_view>

#include "table/SizeTable.h"

namespace tavrin {

inline constexpr std::string_view TableCsvHeader =
    "size,wall,outside_diameter_mm,wall_thickness_mm,total_weight_kgf,deflection_force_kgf,"
    "deflection_moment_kgfm,bending_stress_mpa,stress_ratio_percent,over_stress,min_length_m,error";

// One row as a CSV record, with its LF.
std::string tableCsvRecord(const TableRow& row);

} // namespace tavrin
