// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 27-line calculation report.

#include <string>
#include <vector>

#include "calculation/WorkedSteps.h"
#include "data/VarConst.h"

namespace tavrin {

// The texts the report repeats as they are, besides the matched catalogue record.
struct ReportEntries {
    std::string material; // the material box
    std::string grade;    // the grade box, shown when it is enabled
    bool gradeEnabled = false;
    std::string fluidDensity;        // Edit4
    std::string insulationDensity;   // Edit3
    std::string insulationThickness; // Edit2
    std::string pipeLength;          // Edit5
};

// The numbers the report shows, scaled to their display units. Throws MathError on overflow.
// When `steps` is given, each scaling is recorded there.
struct ReportNumbers {
    Extended totalWeight, pipeWeight, fluidWeight, insulationWeight; // kg shown as kgf
    Extended forceKgf, momentKgfm, stressMPa, ratioPercent;
    Extended outsideDiameterMm, insideDiameterMm, wallThicknessMm, inertiaCm4, modulusCm3;
};
ReportNumbers reportNumbers(const CantileverResults& results, WorkedSteps* steps = nullptr);

// Builds the report lines from the results and the matched record, numbers with `separator`.
// Throws MathError only if a scaled value overflows.
std::vector<std::string> reportLines(const CantileverResults& results, const PipeRecord& pipe,
                                     const ReportEntries& entries, char separator);

// Line 15: the identification line for the record's API designation, identification, schedule.
std::string identificationLine(const PipeRecord& pipe);

// The stress lines (9 and 10) are the over-stress warning when the unrounded ratio is 100 or more.
inline bool isOverStress(const CantileverResults& results) { return !(results.r < 100); }

} // namespace tavrin
