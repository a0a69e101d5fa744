// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/ReportText.h"

#include "runtime/Number.h"

namespace tavrin {

namespace {
const std::string Separator(49, '-');
}

std::string identificationLine(const PipeRecord& pipe) {
    const std::string api = pipe.ApiDesignation.text();
    const std::string id = pipe.Identification.text();
    const std::string schedule = pipe.Schedule.text();
    std::string line = "Identification      : ";
    if (api != "-") line += "API " + api;
    if (!id.empty()) line += (api != "-" ? ", " : "") + id;
    if (!schedule.empty()) line += (api != "-" || !id.empty() ? ", SCH " : "SCH ") + schedule;
    return line;
}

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

std::vector<std::string> reportLines(const CantileverResults& r, const PipeRecord& pipe, const ReportEntries& e,
                                     char separator) {
    auto N = [separator](Extended v) { return formatReportNumber(v, separator); };
    const ReportNumbers n = reportNumbers(r);
    std::vector<std::string> lines;
    lines.reserve(27);
    lines.push_back("Total Weigth of pipe [Kgf]   = " + N(n.totalWeight));
    lines.push_back(Separator);
    lines.push_back("Weigth of empty pipe [Kgf]   = " + N(n.pipeWeight));
    lines.push_back("Weigth of fluid      [Kgf]   = " + N(n.fluidWeight));
    lines.push_back("Weigth of insulation [Kgf]   = " + N(n.insulationWeight));
    lines.push_back(Separator);
    lines.push_back("Deflection force     [Kgf]   = " + N(n.forceKgf));
    lines.push_back("Deflection moment    [Kgf.m] = " + N(n.momentKgfm));
    lines.push_back("Max. bending stress  [MPa]   = " + N(n.stressMPa));
    lines.push_back("Stress ratio         [%]     = " + N(n.ratioPercent));
    lines.push_back(Separator);
    lines.push_back("Pipe Data:");
    lines.push_back("");
    lines.push_back("Nominal pipe size   : " + pipe.Nps.text() + "\"");
    lines.push_back(identificationLine(pipe));
    lines.push_back("Pipe material       : " + e.material + (e.gradeEnabled ? ", " + e.grade : std::string()));
    lines.push_back("");
    lines.push_back("Wall Thickness      : " + pipe.WallThickness.text() + " mm");
    lines.push_back("Outer diameter (OD) : " + N(n.outsideDiameterMm) + " mm");
    lines.push_back("Inner diameter (ID) : " + N(n.insideDiameterMm) + " mm");
    lines.push_back("Moment of inertia   : " + N(n.inertiaCm4) + " cm4");
    lines.push_back("Section modulus (Z) : " + N(n.modulusCm3) + " cm3");
    lines.push_back("");
    lines.push_back("Fluid density       : " + e.fluidDensity);
    lines.push_back("Insulation density  : " + e.insulationDensity);
    lines.push_back("Insulation tickness : " + e.insulationThickness + " mm");
    lines.push_back("Pipe length         : " + e.pipeLength + " m");
    return lines;
}

} // namespace tavrin
