// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calculate" as the window and `tavrin --sheet` run it: the core calculation with its worked
// steps, kept as the snapshot that the report's actions document.

#include <memory>
#include <optional>

#include <QDateTime>

#include "data/Catalogue.h"
#include "data/Entries.h"
#include "data/VarConst.h"
#include "runtime/Messages.h"
#include "ui/SheetModule.h"

namespace tavrin::ui {

// Calculates `entries` (saving them is the caller's) on the data files of `catalogue` with the
// state's decimal separator and the grade rule's `gradeEnabled`, and returns the snapshot: the
// entries, the 27 lines, the worked steps as text, the time, the folder of the data files and
// the span series, which is computed when a view first needs it from the records this
// calculation read. nullopt after "Error in input data.", which goes to `messages`; run-time
// errors are thrown as by Calculate.
std::optional<CalculationSnapshot> makeCalculationSnapshot(ProgramState& state, const Catalogue& catalogue,
                                                           const EntryTexts& entries, bool gradeEnabled,
                                                           MessageSink& messages);

// The same on data files read once for several calculations (a package's), the snapshot taken
// at `calculatedAt`.
std::optional<CalculationSnapshot> makeCalculationSnapshot(ProgramState& state, std::shared_ptr<CatalogueRead> data,
                                                           const EntryTexts& entries, bool gradeEnabled,
                                                           MessageSink& messages, const QDateTime& calculatedAt);

} // namespace tavrin::ui
