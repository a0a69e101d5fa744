// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/Formulas.h"

#include "runtime/RunTimeError.h"

namespace tavrin {

namespace {

// Every conversion and formula, written once for both evaluations (WorkedSteps.h), each step
// stored into `r` as it completes. The first conversion or operation that fails throws and ends
// the calculation. C++ leaves open which operand of one operator is computed first, but here
// that cannot be seen: apart from overflow, only a division by a stored value (by zero, or zero
// by zero) and a square root (of a negative number) can fail, and each such operation is either
// a whole formula or stands beside a literal, so no operator has two operands that could fail
// with different errors.
// The beam under the imposed tip deflection: force, moment, stress and stress ratio, stored in
// `r`. Its own template, so that a length other than the entered one runs the same operations
// (beamAtLength).
template <class Evaluation, class X = typename Evaluation::Value>
void beam(Evaluation& e, CantileverResults& r, const X& E, const X& I, const X& delta, const X& L, const X& OD,
          const X& sigmaA) {
    e.step(r.F, "F", "N", "tip force for the deflection", (((E * 3) * I) * delta) / ((L * L) * L));
    const X M = e.step(r.M, "M", "N·m", "moment at the fixed end", (((E * 3) * I) * delta) / (L * L));
    const X sigma = e.step(r.sigma, "σ", "Pa", "bending stress at the fixed end", (M * OD) / (I * 2));
    e.step(r.r, "r", "%", "stress ratio", (sigma / sigmaA) * 100);
}

// The minimum length for the allowable stress, from the stored results. The direction of the
// deflection does not change the stress, so its magnitude is used.
template <class Evaluation, class X = typename Evaluation::Value>
X minimumLengthStep(Evaluation& e, const CantileverResults& r) {
    Extended slot = 0;
    if (r.delta == 0)
        return e.step(slot, "Lmin", "m", "minimum length for the allowable stress (no deflection: none)", X(0));
    const X E = e.named("E", r.E), delta = e.named("δ", r.delta), OD = e.named("OD", r.OD),
            sigmaA = e.named("σa", r.sigmaA);
    return e.step(slot, "Lmin", "m", "minimum length for the allowable stress",
                  sqrt((((E * 3) * abs(delta)) * OD) / (sigmaA * 2)));
}

template <class Evaluation>
void compute(const EntryTexts& in, const PipeRecord& pipe, const AlloyRecord* grade, CantileverResults& r,
             Evaluation& e) {
    using X = typename Evaluation::Value;

    // Conversions to SI units.
    const X OD = e.step(r.OD, "OD", "m", "outside diameter", e.field("OD text", pipe.OutsideDiameter.text()) / 1000);
    const X WT = e.step(r.WT, "WT", "m", "wall thickness", e.field("WT text", pipe.WallThickness.text()) / 1000);
    const X ID = e.step(r.ID, "ID", "m", "bore diameter", OD - (WT * 2));
    const X piOver64 = e.named("π/64", PiOver64);
    const X I =
        e.step(r.I, "I", "m4", "second moment of area", ((((OD * OD) * OD) * OD) - (((ID * ID) * ID) * ID)) * piOver64);
    e.step(r.Z, "Z", "m3", "section modulus", (I * 2) / OD);
    const X w = e.step(r.w, "w", "kg/m", "catalogue unit weight", e.field("w text", pipe.UnitWeight.text()));
    const X t = e.step(r.t, "t", "m", "insulation thickness",
                       e.text("insulation thickness text", in.InsulationThickness) / 1000);
    const X rhoF =
        e.step(r.rhoF, "ρf", "-", "fluid density relative to water", e.text("fluid density text", in.FluidDensity));
    const X rhoI = e.step(r.rhoI, "ρi", "-", "insulation density relative to water",
                          e.text("insulation density text", in.InsulationDensity));
    const X L = e.step(r.L, "L", "m", "length", e.text("pipe length text", in.PipeLength));
    const X delta =
        e.step(r.delta, "δ", "m", "tip deflection", e.text("max. deflection text", in.MaxDeflection) / 1000);
    const X sigmaA =
        e.step(r.sigmaA, "σa", "Pa", "allowable stress", e.text("allowable stress text", in.AllowableStress) * 1000000);
    const X E = e.step(r.E, "E", "Pa", "modulus of elasticity",
                       e.text("modulus of elasticity text", in.ElasticModulus) * 1000000000);
    r.p = 0;
    const X p =
        grade ? e.step(r.p, "p", "%", "alloy weight increase", e.field("percent text", grade->WeightPercent.text()))
              : e.step(r.p, "p", "%", "alloy weight increase (carbon steel: none)", X(0));

    // Beam and weights.
    beam(e, r, E, I, delta, L, OD, sigmaA);
    const X Wp = e.step(r.Wp, "Wp", "kg", "empty pipe", (w * L) * ((p / 100) + 1));
    const X pi = e.named("π", Pi);
    const X water = e.named("water", WaterDensity);
    const X s = e.named("s", SheetThickness);
    const X sheet = e.named("sheet", SheetDensity);
    const X Wf = e.step(r.Wf, "Wf", "kg", "fluid in the bore", (((((ID * pi) * ID) / 4) * L) * rhoF) * water);
    const X Wi = e.step(r.Wi, "Wi", "kg", "insulation", ((((pi * t) * (OD + t)) * L) * rhoI) * water);
    X Wj = e.step(r.Wj, "Wj", "kg", "sheet jacket", (((pi * s) * (((t * 2) + OD) + s)) * L) * sheet);
    // No insulation, no jacket. A negative thickness or density keeps it.
    if (r.t == 0 || r.rhoI == 0) Wj = e.step(r.Wj, "Wj", "kg", "sheet jacket (no insulation: none)", X(0));
    e.step(r.Wt, "Wt", "kg", "total weight", ((Wp + Wf) + Wi) + Wj);
}

} // namespace

CantileverResults beamAtLength(const CantileverResults& results, Extended length) {
    CantileverResults r = results;
    r.L = length;
    PlainEvaluation e;
    using X = PlainEvaluation::Value;
    beam(e, r, X(r.E), X(r.I), X(r.delta), X(r.L), X(r.OD), X(r.sigmaA));
    return r;
}

Extended minimumLength(const CantileverResults& results, WorkedSteps* steps) {
    if (steps) {
        RecordingEvaluation recording{*steps};
        return minimumLengthStep(recording, results).value();
    }
    PlainEvaluation plain;
    return minimumLengthStep(plain, results).value();
}

void computeCantilever(const EntryTexts& entries, const PipeRecord& pipe, const AlloyRecord* grade, char separator,
                       CantileverResults& results, WorkedSteps* steps) {
    if (steps) {
        RecordingEvaluation recording{*steps, separator};
        compute(entries, pipe, grade, results, recording);
    } else {
        PlainEvaluation plain{separator};
        compute(entries, pipe, grade, results, plain);
    }
}

void checkEntryNumbers(const EntryTexts& entries, char separator) {
    // The formulas themselves, run with an evaluation that converts the entries' texts and
    // nothing else, so that the order of the conversions is the calculation's by construction.
    EntryCheckEvaluation check{separator};
    CantileverResults unused;
    compute(entries, PipeRecord{}, nullptr, unused, check);
}

std::optional<std::size_t> firstFailingEntry(const EntryTexts& entries, char separator) {
    // The entry check, told which entry's text each conversion is of.
    struct Finding : EntryCheckEvaluation {
        const EntryTexts& in;
        std::optional<std::size_t> failed;
        Value text(const char* name, const std::string& text) {
            try {
                return EntryCheckEvaluation::text(name, text);
            } catch (const ConvertError&) {
                for (std::size_t i = 0; i < Entries.size(); ++i)
                    if (&(in.*Entries[i].field) == &text) failed = i;
                throw;
            }
        }
    } finding{{separator}, entries, std::nullopt};
    CantileverResults unused;
    try {
        compute(entries, PipeRecord{}, nullptr, unused, finding);
    } catch (const ConvertError&) {
        return finding.failed;
    }
    return std::nullopt;
}

} // namespace tavrin
