// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversions and formulas of the cantilever check, in their fixed order and grouping.

#include <string>

#include "calculation/WorkedSteps.h"
#include "data/VarConst.h"

namespace tavrin {

// The number texts a calculation converts, in the order they are converted.
struct CalculationTexts {
    std::string outsideDiameter;     // catalogue, mm
    std::string wallThickness;       // catalogue, mm
    std::string unitWeight;          // catalogue, kg/m
    std::string insulationThickness; // mm
    std::string fluidDensity;        // relative to water
    std::string insulationDensity;   // relative to water
    std::string pipeLength;          // m
    std::string maxDeflection;       // mm
    std::string allowableStress;     // MPa
    std::string elasticModulus;      // GPa
    bool gradeApplies = false;       // the grade box is enabled
    std::string weightPercent;       // the alloy record's percentage text, read when gradeApplies
    char decimalSeparator = '.';     // with which every text above is read
};

// Converts the texts and computes every working value into `results`, in order; the first
// failing conversion or operation throws (ConvertError, MathError) and leaves the values
// computed so far. When `steps` is given, each conversion and formula is appended there as it
// completes, so after a failure it holds the steps that ran before it.
void computeCantilever(const CalculationTexts& texts, CantileverResults& results, WorkedSteps* steps = nullptr);

// The results with the length set to `length` (m) and the tip force, moment, bending stress and
// stress ratio computed for it by the same operations as computeCantilever, from the section,
// deflection, modulus and allowable stress in `results`. The weights are left as they were.
// Throws MathError.
CantileverResults beamAtLength(const CantileverResults& results, Extended length);

} // namespace tavrin
