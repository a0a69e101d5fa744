// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result columns of the tables (the all-sizes table, a batch of cases, Compare Sizes): one
// table that says for each column its key, its title, its unit and its value, as Entries.h does
// for the entries. The CSV writer and Compare Sizes both go through it, so a column is added or
// changed here alone.
//
// A column's unit is data of its own (the unit as shown and as a column name writes it) beside
// the figure, so that a variant in other units (bending_stress_psi, say) is a second table of
// the same keys with its own units and figures, handed to the same writers.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/CalculationResult.h"

namespace tavrin {

struct ResultColumn {
    std::string_view key;     // snake_case, before the unit: "bending_stress"
    std::string_view caption; // a table's heading before the unit: "Stress"
    std::string_view unit;    // as shown (UTF-8): "MPa"; empty for a word
    std::string_view unitKey; // as a column name ends: "mpa"
    // The column's figure of a result in its unit, nullopt where the result has none (a
    // minimum length that cannot be computed). Null for the column of a word (over-stress).
    std::optional<Extended> (*figure)(const CalculationResult&);
};

inline constexpr std::array<ResultColumn, 9> ResultColumns{{
    {"outside_diameter", "OD", "mm", "mm",
     [](const CalculationResult& r) -> std::optional<Extended> { return r.numbers.outsideDiameterMm; }},
    {"wall_thickness", "Wall Thk.", "mm", "mm",
     [](const CalculationResult& r) -> std::optional<Extended> { return r.numbers.wallThicknessMm; }},
    {"total_weight", "Total Weight", "kgf", "kgf",
     [](const CalculationResult& r) -> std::optional<Extended> { return r.numbers.totalWeight; }},
    {"deflection_force", "Force", "kgf", "kgf",
     [](const CalculationResult& r) -> std::optional<Extended> { return r.numbers.forceKgf; }},
    {"deflection_moment", "Moment", "kgf·m", "kgfm",
     [](const CalculationResult& r) -> std::optional<Extended> { return r.numbers.momentKgfm; }},
    {"bending_stress", "Stress", "MPa", "mpa",
     [](const CalculationResult& r) -> std::optional<Extended> { return r.numbers.stressMPa; }},
    {"stress_ratio", "Stress Ratio", "%", "percent",
     [](const CalculationResult& r) -> std::optional<Extended> { return r.numbers.ratioPercent; }},
    {"over_stress", "Over-stress", "", "", nullptr},
    {"min_length", "Min. Length", "m", "m", [](const CalculationResult& r) { return r.minimumLength.metres; }},
}};

// The place of the column with `key` in ResultColumns (its size when there is none).
constexpr std::size_t resultColumnIndex(std::string_view key) {
    std::size_t i = 0;
    while (i < ResultColumns.size() && ResultColumns[i].key != key) ++i;
    return i;
}

// "bending_stress_mpa": the key, and for a column with a unit "_" and its unit key.
std::string resultColumnName(const ResultColumn& column);

// "Stress (MPa)": the caption, and for a column with a unit the unit in parentheses (UTF-8).
std::string resultColumnTitle(const ResultColumn& column);

// The column's field of a result: its figure as every view writes one (formatReportNumber, with
// `separator`), empty when the result has none; "yes" or "no" for over-stress.
std::string resultField(const ResultColumn& column, const CalculationResult& result, char separator);

} // namespace tavrin
