// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/PackageSummary.h"

#include <optional>

#include "calculation/ResultColumns.h"
#include "calculation/Units.h"
#include "calculation/UsTexts.h"
#include "calculation/VerdictText.h"
#include "runtime/Ascii.h"
#include "table/SizeTable.h"

namespace tavrin {

namespace {

// Calculates the cases of a batch and condenses them into a table of finished texts with a
// headline, counts and the largest stress ratio. One pass turns each case into a calculated row,
// then into display cells, and updates the tallies; the closing sentences are composed from those
// tallies afterwards. Titles and cells are placed by the same enum positions, which keeps them
// aligned whatever the order of the assignments. A case that fails still gets its row and the pass
// goes on, but an unreadable data file ends it with an exception.
constexpr std::size_t column(PackageColumn c) { return static_cast<std::size_t>(c); }

// Finds the entry by comparing member pointers. A field that no entry has gets the first entry, so
// the reference returned is still one into the table.
const Entry& entryOf(std::string EntryTexts::*field) {
    for (const Entry& entry : Entries)
        if (entry.field == field) return entry;
    return Entries.front();
}

// "Length (m)": a word, and the entry's unit as the entry table gives it.
std::string entryTitle(const char* word, std::string EntryTexts::*field) {
    const std::string_view unit = entryOf(field).unit;
    return unit.empty() ? std::string(word) : std::string(word) + " (" + std::string(unit) + ")";
}

// The index comes from the key alone and is applied to the columns of either unit system, so both
// lists must hold a key at the same position. resultCell looks its figure up the same way, which
// pairs each title with its values.
std::string resultTitle(std::string_view key, UnitSystem units) {
    return resultColumnTitle(resultColumns(units)[resultColumnIndex(key)]);
}

std::string resultCell(std::string_view key, const CalculationResult& result, UnitSystem units) {
    return latin1ToUtf8(resultField(resultColumns(units)[resultColumnIndex(key)], result, result.decimalSeparator));
}

std::vector<std::string> columnTitles(UnitSystem units) {
    const bool usUnits = units == UnitSystem::Us;
    std::vector<std::string> titles(column(PackageColumn::Count));
    titles[column(PackageColumn::Case)] = "Case";
    titles[column(PackageColumn::Size)] = "Size";
    titles[column(PackageColumn::Wall)] = "Wall";
    titles[column(PackageColumn::Material)] = "Material";
    // The entry table's unit belongs to the text as typed, so the US titles, which head converted
    // figures, are written out here.
    titles[column(PackageColumn::Length)] = usUnits ? "Length (ft)" : entryTitle("Length", &EntryTexts::PipeLength);
    titles[column(PackageColumn::Deflection)] =
        usUnits ? "Deflection (in)" : entryTitle("Deflection", &EntryTexts::MaxDeflection);
    titles[column(PackageColumn::BendingStress)] = resultTitle("bending_stress", units);
    titles[column(PackageColumn::StressRatio)] = resultTitle("stress_ratio", units);
    titles[column(PackageColumn::Verdict)] = "Verdict";
    titles[column(PackageColumn::MinimumLength)] = resultTitle("min_length", units);
    return titles;
}

std::string rowLabel(const BatchCase& batchCase) {
    return batchCase.name.empty() ? "row " + std::to_string(batchCase.line) : latin1ToUtf8(batchCase.name);
}

PackageRow packageRow(const BatchCase& batchCase, const TableRow& calculated, UnitSystem units) {
    const EntryTexts& entries = batchCase.entries;
    PackageRow row;
    row.label = rowLabel(batchCase);
    // Sized in full first, so a cell that is not assigned below stays an empty text and the row
    // still has one cell per column.
    row.cells.resize(column(PackageColumn::Count));
    row.cells[column(PackageColumn::Case)] = row.label;
    row.cells[column(PackageColumn::Size)] = latin1ToUtf8(entries.NominalSize);
    row.cells[column(PackageColumn::Wall)] = latin1ToUtf8(entries.WallDesignation);
    std::string material = entries.Material;
    // A grade typed for a material that takes none is left out, as the calculation does not use it
    // either.
    if (gradeBoxEnabled(entries.Material)) (material += ' ') += entries.Grade;
    row.cells[column(PackageColumn::Material)] = latin1ToUtf8(material);
    row.cells[column(PackageColumn::Length)] = latin1ToUtf8(entries.PipeLength);
    row.cells[column(PackageColumn::Deflection)] = latin1ToUtf8(entries.MaxDeflection);
    row.calculated = calculated.calculated;
    if (!row.calculated) {
        // In US units the entries as typed keep their own units, as nothing converted them.
        if (units == UnitSystem::Us) {
            // The title above says ft, so a typed 3 has to read "3 m" there to keep its meaning.
            row.cells[column(PackageColumn::Length)] += " m";
            row.cells[column(PackageColumn::Deflection)] += " mm";
        }
        row.error = latin1ToUtf8(calculated.error);
        row.cells[column(PackageColumn::Verdict)] = NotCalculatedWord;
        // Leaves before anything reads the result, which holds nothing for a failed case; the
        // figures stay empty and overStress stays false.
        return row;
    }
    const CalculationResult& result = calculated.result;
    if (units == UnitSystem::Us) {
        const char separator = result.decimalSeparator;
        // Replaces the typed text set above with a conversion of the calculated value, written
        // with the separator of that calculation.
        row.cells[column(PackageColumn::Length)] = latin1ToUtf8(usFigure(us::feet, result.results.L, separator));
        row.cells[column(PackageColumn::Deflection)] =
            latin1ToUtf8(usFigure(us::inches, result.results.delta, separator));
    }
    row.overStress = result.overStress;
    row.cells[column(PackageColumn::BendingStress)] = resultCell("bending_stress", result, units);
    row.cells[column(PackageColumn::StressRatio)] = resultCell("stress_ratio", result, units);
    row.cells[column(PackageColumn::Verdict)] = verdictWord(result);
    row.cells[column(PackageColumn::MinimumLength)] = resultCell("min_length", result, units);
    return row;
}

std::string legs(std::size_t count) { return std::to_string(count) + (count == 1 ? " leg" : " legs"); }

} // namespace

PackageSummary packageSummary(ProgramState& state, CatalogueRead& data, const std::vector<BatchCase>& cases,
                              UnitSystem units) {
    PackageSummary summary;
    summary.columns = columnTitles(units);
    summary.rows.reserve(cases.size());
    // The largest stress ratio in magnitude, the first of equal ones.
    std::optional<Extended> largest;
    std::string largestRatio, largestCase;
    for (const BatchCase& batchCase : cases) {
        const TableRow calculated = caseRow(state, data, batchCase.entries);
        summary.rows.push_back(packageRow(batchCase, calculated, units));
        // Refers into the vector, so it must not be used after another row is appended; what
        // outlives this turn of the loop is copied.
        const PackageRow& row = summary.rows.back();
        if (!row.calculated) {
            ++summary.notCalculated;
            continue;
        }
        if (row.overStress) ++summary.overStressed;
        // The comparison uses the number, not its displayed text, and ignores the sign: -120 beats
        // 95. The strict test keeps the earlier case on a tie.
        const Extended ratio = calculated.result.numbers.ratioPercent;
        const Extended magnitude = ratio < 0 ? -ratio : ratio;
        if (!largest || magnitude > *largest) {
            largest = magnitude;
            largestRatio = row.cells[column(PackageColumn::StressRatio)];
            // An unnamed case's label is already "row 4"; a named one gets its row added, as in
            // "A" (row 4), because names may repeat.
            largestCase = batchCase.name.empty() ? row.label
                                                 : "\"" + row.label + "\" (row " + std::to_string(batchCase.line) + ")";
        }
    }

    const std::size_t total = cases.size();
    // A failed case skips the over-stress test, so no case is in both tallies and the unsigned
    // subtraction cannot wrap. Ten cases with 2 over-stressed and 1 not calculated leave 7.
    const std::size_t within = total - summary.overStressed - summary.notCalculated;
    // The order of the tests is the order of severity. Of 5 cases with 1 over-stressed and 2 not
    // calculated, the headline reads "OVER-STRESS: 1 of 5 legs is over-stressed." and the 2 appear
    // only in the counts.
    if (summary.overStressed > 0)
        summary.headline = "OVER-STRESS: " + std::to_string(summary.overStressed) + " of " + legs(total) +
                           (summary.overStressed == 1 ? " is" : " are") + " over-stressed.";
    else if (summary.notCalculated > 0)
        summary.headline = "NOT COMPLETE: " + std::to_string(summary.notCalculated) + " of " + legs(total) +
                           " not calculated; every leg calculated is within the allowable stress.";
    else if (total > 0)
        summary.headline = "Within the allowable stress: " + std::string(total == 1 ? "the one leg." : "all ") +
                           (total == 1 ? "" : legs(total) + ".");
    else
        summary.headline = "No legs: the file lists no case.";
    summary.counts = legs(total) + ": " + std::to_string(within) + " within the allowable stress, " +
                     std::to_string(summary.overStressed) + " over-stressed, " + std::to_string(summary.notCalculated) +
                     " not calculated.";
    // `largest` is unset both for an empty file and when each case failed, and the same sentence
    // serves both.
    summary.largest = largest ? "Largest stress ratio: " + largestRatio + " %, leg " + largestCase + "."
                              : std::string("No leg was calculated.");
    return summary;
}

} // namespace tavrin
