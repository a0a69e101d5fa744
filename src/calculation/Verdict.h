// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The over-stress rule and the report lines it colours: the one place that says when a pipe is
// over-stressed and which lines of the report carry the warning. Header-only, because the sheet
// module, which links none of the core, applies the same rule to the snapshot it is given.

#include <array>
#include <cstddef>

#include "runtime/Extended.h"

namespace tavrin {

// A pipe is over-stressed when the magnitude of its stress ratio (%, unrounded) is 100 or more:
// a negative deflection bends it the other way, with the same stress in magnitude. The figures
// themselves keep their signs.
inline bool isOverStress(Extended stressRatioPercent) {
    const Extended magnitude = stressRatioPercent < 0 ? -stressRatioPercent : stressRatioPercent;
    return !(magnitude < 100);
}

// The report's lines that show the verdict: the bending stress and the stress ratio (lines 9
// and 10, from 0 here), red when the pipe is over-stressed.
inline constexpr std::size_t BendingStressLine = 8;
inline constexpr std::size_t StressRatioLine = 9;
inline constexpr std::array<std::size_t, 2> OverStressLines = {BendingStressLine, StressRatioLine};

// Whether report line `index` (from 0) is shown in red for a calculation whose verdict is
// `overStress`.
inline bool isRedReportLine(std::size_t index, bool overStress) {
    return overStress && (index == BendingStressLine || index == StressRatioLine);
}

} // namespace tavrin
