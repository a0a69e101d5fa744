// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/Calculation.h"

#include "calculation/Formulas.h"
#include "calculation/GradeLookup.h"
#include "calculation/ReportText.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

namespace {
const std::string InputError = "Error in input data.";
}

std::optional<PipeRecord> CalculateResults(ProgramState& state, CatalogueRead& data, const EntryTexts& entries,
                                           bool gradeEnabled, MessageSink& messages, WorkedSteps* steps) {
    std::optional<PipeRecord> pipe = data.findPipe(entries.NominalSize, entries.WallDesignation);
    if (!pipe) {
        messages.showMessage(InputError);
        return std::nullopt;
    }
    // A grade that is not in the alloy file ends the calculation: computing on with some other
    // grade's percentage would report a weight for a grade the user did not choose.
    std::optional<AlloyRecord> grade;
    if (gradeEnabled) {
        grade = findGrade(data.alloys(), entries.Grade);
        if (!grade) {
            messages.showMessage(InputError);
            return std::nullopt;
        }
    }

    computeCantilever(entries, *pipe, grade ? &*grade : nullptr, state.decimalSeparator, state.results, steps);
    return pipe;
}

std::optional<Report> Calculate(ProgramState& state, CatalogueRead& data, const EntryTexts& entries, bool gradeEnabled,
                                MessageSink& messages, WorkedSteps* steps) {
    const std::optional<PipeRecord> pipe = CalculateResults(state, data, entries, gradeEnabled, messages, steps);
    if (!pipe) return std::nullopt;
    if (steps) {
        reportNumbers(state.results, steps);
        // The minimum length is shown after the calculation's steps but is no part of it: when it
        // cannot be computed (a negative modulus, say) its step is left out and the report stands.
        try {
            minimumLength(state.results, steps);
        } catch (const MathError&) {
        }
    }

    ReportEntries shown{entries.Material,
                        entries.Grade,
                        gradeEnabled,
                        entries.FluidDensity,
                        entries.InsulationDensity,
                        entries.InsulationThickness,
                        entries.PipeLength};
    Report report;
    report.lines = reportLines(state.results, *pipe, shown, state.decimalSeparator);
    report.overStress = isOverStress(state.results);
    return report;
}

std::optional<Report> Calculate(ProgramState& state, const Catalogue& catalogue, const EntryTexts& entries,
                                bool gradeEnabled, MessageSink& messages, WorkedSteps* steps) {
    CatalogueRead data(catalogue);
    return Calculate(state, data, entries, gradeEnabled, messages, steps);
}

} // namespace tavrin
