// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result columns of the tables (the all-sizes table, a batch of cases, Compare Sizes): one
// table that says for each column its key, its title, its unit and its value, as Entries.h does
// for the entries. The CSV writer and Compare Sizes both go through it, so a column is added or
// changed here alone.
//
// A column's unit is data of its own (the unit as shown and as a column name writes it) beside
// the figure: UsResultColumns is the same table in US customary units (bending_stress_psi),
// handed to the same writers; resultColumns picks one by the unit system.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/CalculationResult.h"
#include "calculation/Units.h"
#include "data/UnitSystem.h"

namespace tavrin {

struct ResultColumn {
    std::string_view key;     // snake_case, before the unit: "bending_stress"
    std::string_view caption; // a table's heading before the unit: "Stress"
    std::string_view unit;    // as shown (UTF-8): "MPa"; empty for a word
    std::string_view unitKey; // as a column name ends: "mpa"
    // The column's figure of a result in its unit, nullopt where the result has none (a
    // minimum length that cannot be computed). Null for the column of a word (over-stress).
    // A US figure is converted from the calculated SI value (Units.h) and throws MathError
    // when it is beyond the extended range.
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

// The same columns, keys and order in US customary units: each figure converted from the
// calculated SI value, not from the metric figure (the metric force and moment divide by 9.81,
// the US ones by gn); the stress in psi whatever its magnitude, as a table column keeps one unit.
inline constexpr std::array<ResultColumn, 9> UsResultColumns{{
    {"outside_diameter", "OD", "in", "in",
     [](const CalculationResult& r) -> std::optional<Extended> { return us::inches(r.results.OD); }},
    {"wall_thickness", "Wall Thk.", "in", "in",
     [](const CalculationResult& r) -> std::optional<Extended> { return us::inches(r.results.WT); }},
    {"total_weight", "Total Weight", "lb", "lb",
     [](const CalculationResult& r) -> std::optional<Extended> { return us::pounds(r.results.Wt); }},
    {"deflection_force", "Force", "lbf", "lbf",
     [](const CalculationResult& r) -> std::optional<Extended> { return us::poundsForce(r.results.F); }},
    {"deflection_moment", "Moment", "ft·lbf", "ftlbf",
     [](const CalculationResult& r) -> std::optional<Extended> { return us::footPoundsForce(r.results.M); }},
    {"bending_stress", "Stress", "psi", "psi",
     [](const CalculationResult& r) -> std::optional<Extended> { return us::psi(r.results.sigma); }},
    {"stress_ratio", "Stress Ratio", "%", "percent",
     [](const CalculationResult& r) -> std::optional<Extended> { return r.numbers.ratioPercent; }},
    {"over_stress", "Over-stress", "", "", nullptr},
    {"min_length", "Min. Length", "ft", "ft",
     [](const CalculationResult& r) -> std::optional<Extended> {
         return r.minimumLength.metres ? std::optional<Extended>(us::feet(*r.minimumLength.metres)) : std::nullopt;
     }},
}};

// Key for key (the figures' function pointers cannot be compared in a constant expression under
// the sanitizers).
static_assert(
    [] {
        for (std::size_t i = 0; i < ResultColumns.size(); ++i)
            if (ResultColumns[i].key != UsResultColumns[i].key) return false;
        return true;
    }(),
    "the US columns are the metric ones, key for key");

// The result columns in `units`.
constexpr const std::array<ResultColumn, 9>& resultColumns(UnitSystem units) {
    return units == UnitSystem::Us ? UsResultColumns : ResultColumns;
}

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
// `separator`), empty when the result has none; "yes" or "no" for over-stress. Throws MathError
// as the column's figure does.
std::string resultField(const ResultColumn& column, const CalculationResult& result, char separator);

} // namespace tavrin
