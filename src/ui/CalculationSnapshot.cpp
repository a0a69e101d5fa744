// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CalculationSnapshot.h"

#include "calculation/Calculation.h"
#include "calculation/WorkedStepText.h"
#include "ui/CatalogueFolder.h"

namespace tavrin::ui {

std::optional<CalculationSnapshot> makeCalculationSnapshot(ProgramState& state, const Catalogue& catalogue,
                                                           const EntryTexts& entries, bool gradeEnabled,
                                                           MessageSink& messages) {
    WorkedSteps steps;
    auto data = std::make_shared<CatalogueRead>(catalogue);
    std::optional<Report> report = Calculate(state, *data, entries, gradeEnabled, messages, &steps);
    if (!report) return std::nullopt;
    CalculationSnapshot snapshot;
    snapshot.entries = entries;
    snapshot.gradeEnabled = gradeEnabled;
    snapshot.decimalSeparator = state.decimalSeparator;
    snapshot.reportLines = std::move(report->lines);
    snapshot.overStress = report->overStress;
    snapshot.workedSteps = workedStepLines(steps, state.decimalSeparator);
    snapshot.calculatedAt = QDateTime::currentDateTime();
    snapshot.workingFolder = catalogueFolderPath(catalogue);
    snapshot.span = spanSeriesSource(state.results, entries, state.decimalSeparator, std::move(data));
    return snapshot;
}

} // namespace tavrin::ui
