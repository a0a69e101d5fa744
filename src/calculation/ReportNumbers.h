// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of the report, scaled from the working values to the report's units.

#include "calculation/WorkedSteps.h"
#include "data/VarConst.h"

namespace tavrin {

// The numbers the report shows, scaled to their display units.
struct ReportNumbers {
    Extended totalWeight = 0, pipeWeight = 0, fluidWeight = 0, insulationWeight = 0; // kg shown as kgf
    Extended forceKgf = 0, momentKgfm = 0, stressMPa = 0, ratioPercent = 0;
    Extended outsideDiameterMm = 0, insideDiameterMm = 0, wallThicknessMm = 0, inertiaCm4 = 0, modulusCm3 = 0;
};

// Throws MathError on overflow. When `steps` is given, each scaling is recorded there.
ReportNumbers reportNumbers(const CantileverResults& results, WorkedSteps* steps = nullptr);

} // namespace tavrin
