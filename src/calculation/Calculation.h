// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calculate": pipe search, alloy lookup, conversions and formulas, and the 27-line report.

#include <optional>
#include <string>
#include <vector>

#include "calculation/WorkedSteps.h"
#include "data/Catalogue.h"
#include "data/Entries.h"
#include "data/VarConst.h"
#include "runtime/Messages.h"

namespace tavrin {

struct Report {
    std::vector<std::string> lines; // 27 lines, no line ends
    bool overStress = false;        // lines 9 and 10 (index 8 and 9) are the red lines: r >= 100
    static constexpr int FirstOverStressLine = 8;
    static constexpr int LastOverStressLine = 9;
};

// Runs the whole calculation on the entries (the settings save is the caller's), reading and
// writing numbers with state.decimalSeparator. The pipe catalogue is read when the pipe is
// looked up and the alloy file when the grade is, through `data`, which keeps what it read for
// the rest of the operation. `gradeEnabled` is the grade box's enabled state (gradeBoxEnabled of
// the material text). On success state.results holds the new values and the report is
// returned. "Error in input data." goes to `messages` and returns nullopt (pipe or grade not
// found). Run-time failures are thrown. When `steps` is given, every conversion and formula is
// recorded there, then the report's scalings, then the minimum length (minimumLength) when it
// can be computed; when it cannot, the calculation still succeeds, without that step.
std::optional<Report> Calculate(ProgramState& state, CatalogueRead& data, const EntryTexts& entries, bool gradeEnabled,
                                MessageSink& messages, WorkedSteps* steps = nullptr);

// Calculate without the report's text, for the rows of a table: the pipe's record, or nullopt
// after "Error in input data.". The same lookups, messages, failures and state.results.
std::optional<PipeRecord> CalculateResults(ProgramState& state, CatalogueRead& data, const EntryTexts& entries,
                                           bool gradeEnabled, MessageSink& messages, WorkedSteps* steps = nullptr);

// Calculate with the data files of `catalogue` read for this calculation alone.
std::optional<Report> Calculate(ProgramState& state, const Catalogue& catalogue, const EntryTexts& entries,
                                bool gradeEnabled, MessageSink& messages, WorkedSteps* steps = nullptr);

} // namespace tavrin
