// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/ReportText.h"

#include "runtime/Number.h"

namespace tavrin {

using namespace xf;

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

ReportNumbers reportNumbers(const CantileverResults& r, WorkedSteps* steps) {
    StepRecorder rec(steps);
    for (auto [name, v] : {std::pair<const char*, Extended>{"Wt", r.Wt}, {"Wp", r.Wp}, {"Wf", r.Wf}, {"Wi", r.Wi},
                           {"Wj", r.Wj}, {"F", r.F}, {"M", r.M}, {"σ", r.sigma}, {"r", r.r}, {"OD", r.OD},
                           {"ID", r.ID}, {"WT", r.WT}, {"I", r.I}, {"Z", r.Z}})
        rec.value(name, v);
    const Extended g = 9.81L; // kg-force per newton, as the nearest extended value
    rec.value("g", g);
    ReportNumbers n;
    n.totalWeight = r.Wt;
    n.pipeWeight = r.Wp;
    n.fluidWeight = r.Wf;
    n.insulationWeight = rec.record("Wi + Wj", "kgf", "insulation and jacket", "{Wi} + {Wj}", add(r.Wi, r.Wj));
    n.forceKgf = rec.record("F", "kgf", "tip force", "{F} ÷ {g}", div(r.F, g));
    n.momentKgfm = rec.record("M", "kgf·m", "fixed-end moment", "{M} ÷ {g}", div(r.M, g));
    n.stressMPa = rec.record("σ", "MPa", "bending stress", "{σ} ÷ 1000000", div(r.sigma, 1000000));
    n.ratioPercent = r.r;
    n.outsideDiameterMm = rec.record("OD", "mm", "outside diameter", "{OD} × 1000", mul(r.OD, 1000));
    n.insideDiameterMm = rec.record("ID", "mm", "bore diameter", "{ID} × 1000", mul(r.ID, 1000));
    n.wallThicknessMm = mul(r.WT, 1000);
    n.inertiaCm4 = rec.record("I", "cm4", "second moment of area", "{I} × 100000000", mul(r.I, 100000000));
    n.modulusCm3 = rec.record("Z", "cm3", "section modulus", "{Z} × 1000000", mul(r.Z, 1000000));
    return n;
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
