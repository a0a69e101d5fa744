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
};

// Converts the texts and computes every working value into `results`, in order; the first
// failing conversion or operation throws (ConvertError, MathError) and leaves the values
// computed so far. When `steps` is given, each conversion and formula is recorded there.
void computeCantilever(const CalculationTexts& texts, CantileverResults& results, WorkedSteps* steps = nullptr);

} // namespace tavrin
