// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Takes the snapshot of a calculation that the sheet, a print and the span chart document.

#include <optional>

#include "data/Entries.h"
#include "data/VarConst.h"
#include "runtime/Messages.h"
#include "ui/SheetModule.h"

namespace tavrin::ui {

// Runs "Calculate" on the entries in `state` (with its decimal separator), recording the worked
// steps, and takes the snapshot of it: the entries, report, worked steps, time, working folder
// and the span series. nullopt after a program message (given to `messages`); run-time failures
// are thrown, as from Calculate. The settings file is not written.
std::optional<CalculationSnapshot> makeCalculationSnapshot(ProgramState& state, const EntryTexts& entries,
                                                           MessageSink& messages);

} // namespace tavrin::ui
