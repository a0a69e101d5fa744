// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The verdict of a calculation in words, for whoever does not see the red of the report's stress
// lines (a screen reader reads it as the report area's description).

#include <string>
#include <vector>

#include <QString>

namespace tavrin::ui {

// "Stress ratio 29.719 %: within the allowable stress." or "Stress ratio 129.719 %:
// over-stressed, the bending stress reaches or exceeds the allowable stress.", the figure as the
// report's stress ratio line shows it.
QString reportVerdict(const std::vector<std::string>& reportLines, bool overStress);

} // namespace tavrin::ui
