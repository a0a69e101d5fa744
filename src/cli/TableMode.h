// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tavrin-report --table: every size and wall of the lists for the entries' material, each
// calculated as "Calculate" would, one CSV row each.

#include <ostream>

#include "settings/Settings.h"

namespace tavrin::cli {

inline constexpr const char* TableHeader =
    "size,wall,outside_diameter_mm,wall_thickness_mm,total_weight_kgf,deflection_force_kgf,"
    "deflection_moment_kgfm,bending_stress_mpa,stress_ratio_percent,over_stress,min_length_m,error";

// Returns the exit status: 0 when the table was written (rows may carry errors), 1 when a
// message ended the run (a data file that cannot be read, "Error #2.").
int runTableMode(const EntryTexts& entries, std::ostream& out, std::ostream& err, bool colour);

} // namespace tavrin::cli
