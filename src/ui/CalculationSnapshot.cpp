// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CalculationSnapshot.h"

#include <QDir>

#include "calculation/Calculation.h"
#include "calculation/WorkedStepText.h"

namespace tavrin::ui {

std::optional<CalculationSnapshot> makeCalculationSnapshot(ProgramState& state, const EntryTexts& entries,
                                                           bool gradeEnabled, MessageSink& messages) {
    WorkedSteps steps;
    std::optional<Report> report = Calculate(state, entries, gradeEnabled, messages, &steps);
    if (!report) return std::nullopt;
    CalculationSnapshot snapshot;
    snapshot.entries = entries;
    snapshot.gradeEnabled = gradeEnabled;
    snapshot.decimalSeparator = state.decimalSeparator;
    snapshot.reportLines = std::move(report->lines);
    snapshot.overStress = report->overStress;
    snapshot.workedSteps = workedStepLines(steps, state.decimalSeparator);
    snapshot.calculatedAt = QDateTime::currentDateTime();
    snapshot.workingFolder = QDir::currentPath();
    snapshot.span = spanSeries(state.results, entries, state.decimalSeparator);
    return snapshot;
}

} // namespace tavrin::ui
