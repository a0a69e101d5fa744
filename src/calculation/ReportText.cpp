// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/ReportText.h"

#include "runtime/Number.h"

namespace tavrin {

namespace {
// Lays out a finished calculation as plain text lines in a fixed order, computing nothing itself.
// Figures come from the already scaled report numbers and share one formatter, while the pipe's
// size and wall and the user's entries are inserted as text. The one line whose parts vary with
// the record is built by identificationLine.
const std::string Separator(49, '-');
}

std::string identificationLine(const PipeRecord& pipe) {
    const std::string api = pipe.ApiDesignation.text();
    const std::string id = pipe.Identification.text();
    const std::string schedule = pipe.Schedule.text();
    std::string line = "Identification      : ";
    // A designation of "-" stands for none, so it is left out here and counts as absent when the
    // commas below are placed.
    if (api != "-") line += "API " + api;
    if (!id.empty()) line += (api != "-" ? ", " : "") + id;
    // The comma depends on whether anything was written before: "5L", "STD" and "40" give "API 5L,
    // STD, SCH 40", while "-", an empty identification and "40" give just "SCH 40".
    if (!schedule.empty()) line += (api != "-" || !id.empty() ? ", SCH " : "SCH ") + schedule;
    return line;
}

std::vector<std::string> reportLines(const CalculationResult& result) {
    const char separator = result.decimalSeparator;
    auto N = [separator](Extended v) { return formatReportNumber(v, separator); };
    const ReportNumbers& n = result.numbers;
    const PipeRecord& pipe = result.pipe;
    const EntryTexts& e = result.entries;
    std::vector<std::string> lines;
    // Matches the pushes below; blank lines and rules count too, so no entry may be dropped when
    // empty.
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
    lines.push_back("Pipe material       : " + e.Material + (result.gradeEnabled ? ", " + e.Grade : std::string()));
    lines.push_back("");
    // Uses the catalogue's own text, so the wall is not reformatted with the result's separator as
    // the diameters are.
    lines.push_back("Wall Thickness      : " + pipe.WallThickness.text() + " mm");
    lines.push_back("Outer diameter (OD) : " + N(n.outsideDiameterMm) + " mm");
    lines.push_back("Inner diameter (ID) : " + N(n.insideDiameterMm) + " mm");
    lines.push_back("Moment of inertia   : " + N(n.inertiaCm4) + " cm4");
    lines.push_back("Section modulus (Z) : " + N(n.modulusCm3) + " cm3");
    lines.push_back("");
    lines.push_back("Fluid density       : " + e.FluidDensity);
    lines.push_back("Insulation density  : " + e.InsulationDensity);
    lines.push_back("Insulation tickness : " + e.InsulationThickness + " mm");
    lines.push_back("Pipe length         : " + e.PipeLength + " m");
    return lines;
}

} // namespace tavrin
