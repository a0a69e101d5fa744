// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/Calculation.h"

#include "calculation/Formulas.h"
#include "calculation/PipeSearch.h"
#include "calculation/ReportText.h"
#include "runtime/Number.h"

namespace tavrin {

namespace {
const std::string InputError = "Error in input data.";
}

void checkEntryNumbers(const EntryTexts& entries, char separator) {
    // The order of computeCantilever's conversions of entry texts (Formulas.cpp).
    for (const std::string* text :
         {&entries.InsulationThickness, &entries.FluidDensity, &entries.InsulationDensity, &entries.PipeLength,
          &entries.MaxDeflection, &entries.AllowableStress, &entries.ElasticModulus})
        textToFloat(*text, separator);
}

std::optional<Report> Calculate(ProgramState& state, const EntryTexts& entries, bool gradeEnabled,
                                MessageSink& messages, WorkedSteps* steps) {
    if (!findPipe(state, entries.NominalSize, entries.WallDesignation)) {
        messages.showMessage(InputError);
        return std::nullopt;
    }
    // A grade that is not in the alloy file ends the calculation: computing on with some other
    // grade's percentage would report a weight for a grade the user did not choose.
    if (gradeEnabled && !findGrade(state, entries.Grade)) {
        messages.showMessage(InputError);
        return std::nullopt;
    }

    const PipeRecord& pipe = state.pipeBuffer;
    CalculationTexts texts;
    texts.outsideDiameter = pipe.OutsideDiameter.text();
    texts.wallThickness = pipe.WallThickness.text();
    texts.unitWeight = pipe.UnitWeight.text();
    texts.insulationThickness = entries.InsulationThickness;
    texts.fluidDensity = entries.FluidDensity;
    texts.insulationDensity = entries.InsulationDensity;
    texts.pipeLength = entries.PipeLength;
    texts.maxDeflection = entries.MaxDeflection;
    texts.allowableStress = entries.AllowableStress;
    texts.elasticModulus = entries.ElasticModulus;
    texts.gradeApplies = gradeEnabled;
    texts.weightPercent = state.alloyBuffer.WeightPercent.text();
    texts.decimalSeparator = state.decimalSeparator;
    computeCantilever(texts, state.results, steps);
    if (steps) reportNumbers(state.results, steps);

    ReportEntries shown{entries.Material,
                        entries.Grade,
                        gradeEnabled,
                        entries.FluidDensity,
                        entries.InsulationDensity,
                        entries.InsulationThickness,
                        entries.PipeLength};
    Report report;
    report.lines = reportLines(state.results, pipe, shown, state.decimalSeparator);
    report.overStress = isOverStress(state.results);
    return report;
}

} // namespace tavrin
