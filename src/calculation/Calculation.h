// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calculate": pipe search, alloy lookup, conversions and formulas, and the 27-line report.

#include <optional>
#include <string>
#include <vector>

#include "calculation/WorkedSteps.h"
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
// writing numbers with state.decimalSeparator. `gradeEnabled` is the grade box's enabled state
// (gradeBoxEnabled of the material text). On success the state's results and buffers hold the
// new values and the report is returned. "Error in input data." goes to `messages` and returns
// nullopt (pipe or grade not found). Run-time failures are thrown. When `steps` is given, every
// conversion and formula is recorded there, then the report's scalings.
std::optional<Report> Calculate(ProgramState& state, const EntryTexts& entries, bool gradeEnabled,
                                MessageSink& messages, WorkedSteps* steps = nullptr);

// Converts the entries' number texts in the order the calculation converts them, with
// `separator`, and throws the ConvertError that the calculation would raise first for an entry.
// A case whose entries pass can still fail on its pipe's catalogue numbers or in a formula.
void checkEntryNumbers(const EntryTexts& entries, char separator);

} // namespace tavrin
