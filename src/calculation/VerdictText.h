// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The verdict of a calculation in words (UTF-8), for the calculation sheet and for whoever does
// not see the red of the report's stress lines (the report area's accessible description). The
// figures are written as the report writes them, with the result's decimal separator, in the
// report's units or in US customary units (converted from the calculated values, with the
// entries as typed beside them).

#include <string>

#include "calculation/CalculationResult.h"
#include "data/UnitSystem.h"

namespace tavrin {

struct VerdictTexts {
    // "Stress ratio 29.719 %: within the allowable stress." or "Stress ratio 129.719 %:
    // over-stressed, the bending stress reaches or exceeds the allowable stress."
    std::string spoken;
    // The sheet's verdict: "OVER-STRESS: stress ratio …, the bending stress of … MPa reaches or
    // exceeds the allowable stress of … MPa." or "Within the allowable stress: stress ratio …, …".
    std::string stress;
    // The minimum length for the allowable stress, or that there is none or it cannot be computed.
    std::string minimumLength;
    // What the red of the report's stress lines means, or that they are within the allowable stress.
    std::string reportNote;
};

VerdictTexts verdictTexts(const CalculationResult& result, UnitSystem units = UnitSystem::Metric);

// The verdict in a word, for a table's cell: "OVER-STRESS" (as the sheet's verdict begins) or
// "within" (the allowable stress).
std::string verdictWord(const CalculationResult& result);

} // namespace tavrin
