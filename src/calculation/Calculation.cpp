// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/Calculation.h"

#include "calculation/Formulas.h"
#include "calculation/PipeSearch.h"
#include "calculation/Verdict.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

namespace {
const std::string InputError = "Error in input data.";
}

std::optional<CalculationResult> Calculate(ProgramState& state, CatalogueRead& data, const EntryTexts& entries,
                                           bool gradeEnabled, MessageSink& messages, WorkedSteps* steps) {
    std::optional<PipeRecord> pipe =
        findPipe(data.pipesOfSize(entries.NominalSize), entries.NominalSize, entries.WallDesignation);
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
    CalculationResult result;
    result.numbers = reportNumbers(state.results, steps);
    // The minimum length is shown after the calculation's steps but is no part of it: when it
    // cannot be computed (a negative modulus, say) its step is left out and the result stands.
    try {
        result.minimumLength.metres = minimumLength(state.results, steps);
    } catch (const MathError& e) {
        result.minimumLength.error = e.message();
    }
    result.entries = entries;
    result.gradeEnabled = gradeEnabled;
    result.decimalSeparator = state.decimalSeparator;
    result.pipe = *pipe;
    result.grade = grade;
    result.results = state.results;
    result.overStress = isOverStress(result.numbers.ratioPercent);
    if (steps) {
        result.steps = std::move(*steps);
        steps->clear();
    }
    return result;
}

std::optional<CalculationResult> Calculate(ProgramState& state, const Catalogue& catalogue, const EntryTexts& entries,
                                           bool gradeEnabled, MessageSink& messages, WorkedSteps* steps) {
    CatalogueRead data(catalogue);
    return Calculate(state, data, entries, gradeEnabled, messages, steps);
}

} // namespace tavrin
