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

std::vector<std::string> reportLines(const CantileverResults& r, const PipeRecord& pipe, const ReportEntries& e,
                                     char separator) {
    auto N = [separator](Extended v) { return formatReportNumber(v, separator); };
    const Extended g = 9.81L;
    std::vector<std::string> lines;
    lines.reserve(27);
    lines.push_back("Total Weigth of pipe [Kgf]   = " + N(r.Wt));
    lines.push_back(Separator);
    lines.push_back("Weigth of empty pipe [Kgf]   = " + N(r.Wp));
    lines.push_back("Weigth of fluid      [Kgf]   = " + N(r.Wf));
    lines.push_back("Weigth of insulation [Kgf]   = " + N(add(r.Wi, r.Wj)));
    lines.push_back(Separator);
    lines.push_back("Deflection force     [Kgf]   = " + N(div(r.F, g)));
    lines.push_back("Deflection moment    [Kgf.m] = " + N(div(r.M, g)));
    lines.push_back("Max. bending stress  [MPa]   = " + N(div(r.sigma, 1000000)));
    lines.push_back("Stress ratio         [%]     = " + N(r.r));
    lines.push_back(Separator);
    lines.push_back("Pipe Data:");
    lines.push_back("");
    lines.push_back("Nominal pipe size   : " + pipe.Nps.text() + "\"");
    lines.push_back(identificationLine(pipe));
    lines.push_back("Pipe material       : " + e.material + (e.gradeEnabled ? ", " + e.grade : std::string()));
    lines.push_back("");
    lines.push_back("Wall Thickness      : " + pipe.WallThickness.text() + " mm");
    lines.push_back("Outer diameter (OD) : " + N(mul(r.OD, 1000)) + " mm");
    lines.push_back("Inner diameter (ID) : " + N(mul(r.ID, 1000)) + " mm");
    lines.push_back("Moment of inertia   : " + N(mul(r.I, 100000000)) + " cm4");
    lines.push_back("Section modulus (Z) : " + N(mul(r.Z, 1000000)) + " cm3");
    lines.push_back("");
    lines.push_back("Fluid density       : " + e.fluidDensity);
    lines.push_back("Insulation density  : " + e.insulationDensity);
    lines.push_back("Insulation tickness : " + e.insulationThickness + " mm");
    lines.push_back("Pipe length         : " + e.pipeLength + " m");
    return lines;
}

} // namespace tavrin
