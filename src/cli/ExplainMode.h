// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tavrin-report --explain: the report, an empty line, then every step of the calculation with
// its numbers put in, so that a reviewer can redo each one by hand.

#include <string>

#include "calculation/WorkedSteps.h"

namespace tavrin::cli {

// A number in scientific form with six significant digits, e.g. "6.03000E-02".
std::string scientific6(Extended value, char separator);

// One line of the worked calculation:
// "F [N] tip force for the deflection: F = (((E × 3) × I) × δ) ÷ ((L × L) × L) = (...) = 1.71798E+02"
std::string workedStepLine(const WorkedStep& step, char separator);

} // namespace tavrin::cli
