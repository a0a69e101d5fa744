// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a successful "Calculate" gives: one value that every view renders (the report lines, the
// window's colouring, the tables' rows, Compare Sizes, the sheet, the span chart, the verdict in
// words). No view reads a figure back out of another's text.

#include <optional>
#include <string>

#include "calculation/ReportNumbers.h"
#include "calculation/WorkedSteps.h"
#include "data/DataType.h"
#include "data/Entries.h"
#include "data/VarConst.h"

namespace tavrin {

// The shortest length for the allowable stress (minimumLength, Formulas.h), or why it cannot be
// computed (an allowable stress and a modulus of opposite signs, an overflow): the run time's
// message. The rest of the calculation stands either way.
struct MinimumLengthResult {
    std::optional<Extended> metres;
    std::string error; // empty when `metres` holds
};

struct CalculationResult {
    EntryTexts entries;                // the texts calculated, as typed
    bool gradeEnabled = false;         // the grade rule at the calculation: the grade was looked up
    char decimalSeparator = '.';       // the texts were read, and figures are written, with it
    PipeRecord pipe;                   // the catalogue record found
    std::optional<AlloyRecord> grade;  // the alloy record found, when a grade applies
    CantileverResults results;         // the working values, SI units
    ReportNumbers numbers;             // the report's figures, in its units
    bool overStress = false;           // isOverStress(numbers.ratioPercent), Verdict.h
    MinimumLengthResult minimumLength; // m
    WorkedSteps steps;                 // every conversion and formula, when asked for
};

} // namespace tavrin
