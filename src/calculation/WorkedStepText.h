// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked steps as text lines, one per step, for any front end to show:
// "F [N] tip force for the deflection: F = (((E × 3) × I) × δ) ÷ ((L × L) × L) = (...) = 8.58989E+02"
// that is the symbol, unit and meaning, then the formula, the formula with each named operand
// replaced by its value, and the result. The numbers are left out where they would read the
// same as the formula (no named operand), the result where it would read the same as the numbers
// (the step is a plain copy of one value).

#include <string>
#include <vector>

#include "calculation/WorkedSteps.h"

namespace tavrin {

// A number in scientific form with six significant digits, e.g. "6.03000E-02"; zero is "0.00000E+00".
std::string scientific6(Extended value, char separator);

// The formula with the braces removed: "(((E × 3) × I) × δ) ÷ ((L × L) × L)".
std::string symbolicFormula(const WorkedStep& step);
// The formula with each named operand replaced by its value in scientific6.
std::string numericFormula(const WorkedStep& step, char separator);

std::string workedStepLine(const WorkedStep& step, char separator);
std::vector<std::string> workedStepLines(const WorkedSteps& steps, char separator);

} // namespace tavrin
