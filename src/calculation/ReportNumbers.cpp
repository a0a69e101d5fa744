// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/ReportNumbers.h"

namespace tavrin {

namespace {

// The report's scalings, written once for both evaluations (WorkedSteps.h). A scaled value's
// symbol carries its report unit ("F_kgf"), apart from it the stored result it comes from ("F").
template <class Evaluation>
ReportNumbers scaleForReport(const CantileverResults& r, Evaluation& e) {
    const auto g = e.named("g", 9.81L); // newtons per kilogram-force, as the nearest extended value
    ReportNumbers n;
    n.totalWeight = r.Wt;
    n.pipeWeight = r.Wp;
    n.fluidWeight = r.Wf;
    e.step(n.insulationWeight, "Wi + Wj", "kgf", "insulation and jacket", e.named("Wi", r.Wi) + e.named("Wj", r.Wj));
    e.step(n.forceKgf, "F_kgf", "kgf", "tip force", e.named("F", r.F) / g);
    e.step(n.momentKgfm, "M_kgf·m", "kgf·m", "fixed-end moment", e.named("M", r.M) / g);
    e.step(n.stressMPa, "σ_MPa", "MPa", "bending stress", e.named("σ", r.sigma) / 1000000);
    n.ratioPercent = r.r;
    e.step(n.outsideDiameterMm, "OD_mm", "mm", "outside diameter", e.named("OD", r.OD) * 1000);
    e.step(n.insideDiameterMm, "ID_mm", "mm", "bore diameter", e.named("ID", r.ID) * 1000);
    n.wallThicknessMm = (e.named("WT", r.WT) * 1000).value(); // the report shows the catalogue text instead
    e.step(n.inertiaCm4, "I_cm4", "cm4", "second moment of area", e.named("I", r.I) * 100000000);
    e.step(n.modulusCm3, "Z_cm3", "cm3", "section modulus", e.named("Z", r.Z) * 1000000);
    return n;
}

} // namespace

ReportNumbers reportNumbers(const CantileverResults& r, WorkedSteps* steps) {
    if (steps) {
        RecordingEvaluation recording{*steps};
        return scaleForReport(r, recording);
    }
    PlainEvaluation plain;
    return scaleForReport(r, plain);
}

} // namespace tavrin
