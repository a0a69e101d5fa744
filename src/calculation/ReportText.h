// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 27-line calculation report, rendered from a calculation's result.

#include <string>
#include <vector>

#include "calculation/CalculationResult.h"

namespace tavrin {

// The report lines of `result`, without line ends: its figures with its decimal separator, the
// matched record's texts and the entries as typed. Which of them are red is isRedReportLine
// (Verdict.h).
std::vector<std::string> reportLines(const CalculationResult& result);

// Line 15: the identification line for the record's API designation, identification, schedule.
std::string identificationLine(const PipeRecord& pipe);

} // namespace tavrin
