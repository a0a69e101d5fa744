#include "calculation/Formulas.h"

#include "runtime/Number.h"

namespace tavrin {

using namespace xf;

void computeCantilever(const CalculationTexts& in, CantileverResults& r, WorkedSteps* steps) {
    StepRecorder rec(steps);
    // A number text is converted and then used in its step's formula under the given name.
    auto text = [&](const std::string& name, const std::string& t) {
        Extended v = textToFloat(t);
        rec.value(name, v);
        return v;
    };
    // A number field of the catalogue or the alloy file, read by the data files' rule.
    const char separator = decimalSeparator();
    auto field = [&](const std::string& name, const std::string& t) {
        Extended v = dataFileTextToFloat(t, separator);
        rec.value(name, v);
        return v;
    };

    // Conversions, the first that fails ends the calculation.
    r.OD = rec.record("OD", "m", "outside diameter", "{OD text} ÷ 1000",
                      div(field("OD text", in.outsideDiameter), 1000));
    r.WT = rec.record("WT", "m", "wall thickness", "{WT text} ÷ 1000", div(field("WT text", in.wallThickness), 1000));
    r.ID = rec.record("ID", "m", "bore diameter", "{OD} − ({WT} × 2)", sub(r.OD, mul(r.WT, 2)));
    rec.value("π/64", PiOver64);
    r.I = rec.record("I", "m4", "second moment of area",
                     "(((({OD} × {OD}) × {OD}) × {OD}) − ((({ID} × {ID}) × {ID}) × {ID})) × {π/64}",
                     mul(sub(mul(mul(mul(r.OD, r.OD), r.OD), r.OD), mul(mul(mul(r.ID, r.ID), r.ID), r.ID)), PiOver64));
    r.Z = rec.record("Z", "m3", "section modulus", "({I} × 2) ÷ {OD}", div(mul(r.I, 2), r.OD));
    r.w = rec.record("w", "kg/m", "catalogue unit weight", "{w text}", field("w text", in.unitWeight));
    r.t = rec.record("t", "m", "insulation thickness", "{Edit2} ÷ 1000", div(text("Edit2", in.insulationThickness), 1000));
    r.rhoF = rec.record("ρf", "-", "fluid density relative to water", "{Edit4}", text("Edit4", in.fluidDensity));
    r.rhoI = rec.record("ρi", "-", "insulation density relative to water", "{Edit3}",
                        text("Edit3", in.insulationDensity));
    r.L = rec.record("L", "m", "length", "{Edit5}", text("Edit5", in.pipeLength));
    r.delta = rec.record("δ", "m", "tip deflection", "{Edit1} ÷ 1000", div(text("Edit1", in.maxDeflection), 1000));
    r.sigmaA = rec.record("σa", "Pa", "allowable stress", "{Edit7} × 1000000",
                          mul(text("Edit7", in.allowableStress), 1000000));
    r.E = rec.record("E", "Pa", "modulus of elasticity", "{Edit6} × 1000000000",
                     mul(text("Edit6", in.elasticModulus), 1000000000));
    r.p = 0;
    if (in.gradeApplies)
        r.p = rec.record("p", "%", "alloy weight increase", "{percent text}", field("percent text", in.weightPercent));
    else
        rec.record("p", "%", "alloy weight increase (carbon steel: none)", "0", r.p);

    // Beam and weights, each stored as it is computed.
    r.F = rec.record("F", "N", "tip force for the deflection", "((({E} × 3) × {I}) × {δ}) ÷ (({L} × {L}) × {L})",
                     div(mul(mul(mul(r.E, 3), r.I), r.delta), mul(mul(r.L, r.L), r.L)));
    r.M = rec.record("M", "N·m", "moment at the fixed end", "((({E} × 3) × {I}) × {δ}) ÷ ({L} × {L})",
                     div(mul(mul(mul(r.E, 3), r.I), r.delta), mul(r.L, r.L)));
    r.sigma = rec.record("σ", "Pa", "bending stress at the fixed end", "({M} × {OD}) ÷ ({I} × 2)",
                         div(mul(r.M, r.OD), mul(r.I, 2)));
    r.r = rec.record("r", "%", "stress ratio", "({σ} ÷ {σa}) × 100", mul(div(r.sigma, r.sigmaA), 100));
    r.Wp = rec.record("Wp", "kg", "empty pipe", "({w} × {L}) × (({p} ÷ 100) + 1)",
                      mul(mul(r.w, r.L), add(div(r.p, 100), 1)));
    rec.value("π", Pi);
    rec.value("water", WaterDensity);
    rec.value("s", SheetThickness);
    rec.value("sheet", SheetDensity);
    r.Wf = rec.record("Wf", "kg", "fluid in the bore", "((((({ID} × {π}) × {ID}) ÷ 4) × {L}) × {ρf}) × {water}",
                      mul(mul(mul(div(mul(mul(r.ID, Pi), r.ID), 4), r.L), r.rhoF), WaterDensity));
    r.Wi = rec.record("Wi", "kg", "insulation", "(((({π} × {t}) × ({OD} + {t})) × {L}) × {ρi}) × {water}",
                      mul(mul(mul(mul(mul(Pi, r.t), add(r.OD, r.t)), r.L), r.rhoI), WaterDensity));
    r.Wj = rec.record("Wj", "kg", "sheet jacket", "((({π} × {s}) × ((({t} × 2) + {OD}) + {s})) × {L}) × {sheet}",
                      mul(mul(mul(mul(Pi, SheetThickness), add(add(mul(r.t, 2), r.OD), SheetThickness)), r.L),
                          SheetDensity));
    // No insulation, no jacket. A negative thickness or density keeps it.
    if (r.t == 0 || r.rhoI == 0) r.Wj = rec.record("Wj", "kg", "sheet jacket (no insulation: none)", "0", 0);
    r.Wt = rec.record("Wt", "kg", "total weight", "(({Wp} + {Wf}) + {Wi}) + {Wj}", add(add(add(r.Wp, r.Wf), r.Wi), r.Wj));
}

} // namespace tavrin
