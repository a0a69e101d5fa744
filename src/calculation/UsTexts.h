// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A calculation's figures in US customary units as the calculation sheet shows them: each
// converted from the calculated SI value (Units.h) and written by the report's number rule
// (formatReportNumber) with the result's decimal separator. The 27-line report stays in its
// own units; these are shown beside it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/CalculationResult.h"
#include "calculation/VerdictText.h"

namespace tavrin {

// One figure: what it is, its figure and its unit (UTF-8).
struct UsFigureLine {
    std::string quantity;
    std::string figure;
    std::string unit;
};

struct UsTexts {
    // The report's figures and the section's, in the report's order, then the catalogue's unit
    // weight and the minimum length (when it can be computed).
    std::vector<UsFigureLine> results;
    // Each entry with a unit as a figure and its US unit ("9.843 ft"), in the order of Entries;
    // empty for an entry without a unit.
    std::array<std::string, EntryTexts::Count> entries;
    // The verdict with its figures in US units, the entries' as typed beside them.
    VerdictTexts verdict;
};

UsTexts usTexts(const CalculationResult& result);

// `convert` (of Units.h) applied to `si`, written by the report's rule with `separator`; the
// overflow's message instead when the converted value is beyond the extended range.
std::string usFigure(Extended (*convert)(Extended), Extended si, char separator);

// A stress or a modulus in psi, ksi or Msi (us::pressure) with its unit: "5332.530 psi".
std::string usPressureText(Extended pascals, char separator);

} // namespace tavrin
