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

// For a single calculation: it makes a CatalogueRead of its own, so two calls share no data, and
// stamps the snapshot with the present time before handing over to the overload below.
std::optional<CalculationSnapshot> makeCalculationSnapshot(ProgramState& state, const Catalogue& catalogue,
                                                           const EntryTexts& entries, bool gradeEnabled,
                                                           MessageSink& messages) {
    return makeCalculationSnapshot(state, std::make_shared<CatalogueRead>(catalogue), entries, gradeEnabled, messages,
                                   QDateTime::currentDateTime());
}

// Calculates first, then derives every text of the snapshot from that one result, so that report
// lines, verdict, US texts and worked steps agree with each other. The result itself is moved in
// last.
std::optional<CalculationSnapshot> makeCalculationSnapshot(ProgramState& state, std::shared_ptr<CatalogueRead> data,
                                                           const EntryTexts& entries, bool gradeEnabled,
                                                           MessageSink& messages, const QDateTime& calculatedAt) {
    WorkedSteps steps;
    std::optional<CalculationResult> result = Calculate(state, *data, entries, gradeEnabled, messages, &steps);
    if (!result) return std::nullopt;
    CalculationSnapshot snapshot;
    snapshot.reportLines = reportLines(*result);
    snapshot.verdict = verdictTexts(*result);
    snapshot.us = usTexts(*result);
    snapshot.workedSteps = workedStepLines(result->steps, result->decimalSeparator);
    snapshot.formatFigure = &formatReportNumber;
    snapshot.calculatedAt = calculatedAt;
    // Read while data still holds the catalogue: the next line moves the pointer away.
    snapshot.workingFolder = catalogueFolderPath(data->catalogue());
    // Takes over this function's share of the data, and needs the result still whole, so it stands
    // after the last use of data and before the result is moved.
    snapshot.span = spanSeriesSource(*result, std::move(data));
    snapshot.result = std::move(*result);
    return snapshot;
}

} // namespace tavrin::ui
