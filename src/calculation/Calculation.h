// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calculate": pipe search, alloy lookup, conversions and formulas, into one result value.

#include <optional>
#include <string>
#include <vector>

#include "calculation/CalculationResult.h"
#include "calculation/WorkedSteps.h"
#include "data/Catalogue.h"
#include "data/Entries.h"
#include "data/VarConst.h"
#include "runtime/Messages.h"

namespace tavrin {

// Runs the whole calculation on the entries (the settings save is the caller's), reading
// numbers with state.decimalSeparator. The pipe catalogue is read when the pipe is looked up
// and the alloy file when the grade is, through `data`, which keeps what it read for the rest
// of the operation. `gradeEnabled` is the grade box's enabled state (gradeBoxEnabled of the
// material text). On success state.results holds the new values and the result is returned,
// its minimum length computed or, when that alone fails, with the reason. "Error in input
// data." goes to `messages` and returns nullopt (pipe or grade not found). Run-time failures,
// the report's scalings among them, are thrown.
//
// When `steps` is given, every conversion and formula is recorded there as it runs, then the
// report's scalings, then the minimum length when it can be computed; after a failure it holds
// the steps that ran before it, after a success the result's steps hold them all and `steps` is
// left empty.
std::optional<CalculationResult> Calculate(ProgramState& state, CatalogueRead& data, const EntryTexts& entries,
                                           bool gradeEnabled, MessageSink& messages, WorkedSteps* steps = nullptr);

// Calculate with the data files of `catalogue` read for this calculation alone.
std::optional<CalculationResult> Calculate(ProgramState& state, const Catalogue& catalogue, const EntryTexts& entries,
                                           bool gradeEnabled, MessageSink& messages, WorkedSteps* steps = nullptr);

} // namespace tavrin
