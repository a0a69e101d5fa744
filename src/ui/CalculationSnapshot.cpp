// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CalculationSnapshot.h"

#include "calculation/Calculation.h"
#include "calculation/ReportText.h"
#include "calculation/UsTexts.h"
#include "calculation/VerdictText.h"
#include "calculation/WorkedStepText.h"
#include "runtime/Number.h"
#include "ui/CatalogueFolder.h"

namespace tavrin::ui {

std::optional<CalculationSnapshot> makeCalculationSnapshot(ProgramState& state, const Catalogue& catalogue,
                                                           const EntryTexts& entries, bool gradeEnabled,
                                                           MessageSink& messages) {
    WorkedSteps steps;
    auto data = std::make_shared<CatalogueRead>(catalogue);
    std::optional<CalculationResult> result = Calculate(state, *data, entries, gradeEnabled, messages, &steps);
    if (!result) return std::nullopt;
    CalculationSnapshot snapshot;
    snapshot.reportLines = reportLines(*result);
    snapshot.verdict = verdictTexts(*result);
    snapshot.us = usTexts(*result);
    snapshot.workedSteps = workedStepLines(result->steps, result->decimalSeparator);
    snapshot.formatFigure = &formatReportNumber;
    snapshot.calculatedAt = QDateTime::currentDateTime();
    snapshot.workingFolder = catalogueFolderPath(catalogue);
    snapshot.span = spanSeriesSource(*result, std::move(data));
    snapshot.result = std::move(*result);
    return snapshot;
}

} // namespace tavrin::ui
