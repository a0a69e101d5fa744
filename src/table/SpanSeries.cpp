// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/SpanSeries.h"

#include <algorithm>
#include <cmath>

#include "calculation/Formulas.h"
#include "calculation/ReportNumbers.h"
#include "calculation/Units.h"
#include "runtime/RunTimeError.h"
#include "table/SizeTable.h"

namespace tavrin {

namespace {

// The value of `pick` at each length (m), for the results of one calculation, the length in
// `units`; a length at which a formula or a conversion fails is left out.
template <class Pick>
std::vector<SpanPoint> sample(const CantileverResults& results, const std::vector<Extended>& lengths, UnitSystem units,
                              Pick pick) {
    std::vector<SpanPoint> points;
    points.reserve(lengths.size());
    for (const Extended length : lengths) {
        try {
            const Extended shown = units == UnitSystem::Us ? us::feet(length) : length;
            points.push_back({shown, pick(beamAtLength(results, length))});
        } catch (const MathError&) {
        }
    }
    return points;
}

// The stress ratio (%) and the tip force of a beam: the report's figures, or the force in lbf.
Extended ratioOf(const CantileverResults& beam) { return reportNumbers(beam).ratioPercent; }
Extended forceOf(const CantileverResults& beam, UnitSystem units) {
    return units == UnitSystem::Us ? us::poundsForce(beam.F) : reportNumbers(beam).forceKgf;
}

} // namespace

std::vector<Extended> spanLengths(Extended enteredLength, Extended minimumLength, int count) {
    const Extended longest = std::max(fabsl(enteredLength), fabsl(minimumLength));
    const Extended topMm = std::max(1.0L, ceill(2 * longest * 1000));
    const Extended stepMm = std::max(1.0L, roundl(topMm / std::max(count, 1)));
    std::vector<Extended> lengths;
    for (Extended k = 1; k * stepMm <= topMm || lengths.empty(); ++k) lengths.push_back(k * stepMm / 1000);
    return lengths;
}

SpanSeries spanSeries(const CantileverResults& entered, const EntryTexts& entries, char separator, CatalogueRead& data,
                      UnitSystem units) {
    const bool usUnits = units == UnitSystem::Us;
    SpanSeries series;
    series.units = units;
    series.lengthUnit = usUnits ? "ft" : "m";
    series.forceUnit = usUnits ? "lbf" : "kgf";
    series.size = entries.NominalSize;
    series.wall = entries.WallDesignation;
    std::optional<Extended> minimum;
    try {
        minimum = minimumLength(entered);
        series.minimumLength = usUnits ? us::feet(*minimum) : *minimum;
    } catch (const MathError&) {
    }
    try {
        series.enteredLength = usUnits ? us::feet(entered.L) : entered.L;
    } catch (const MathError&) {
        return series; // a length beyond the range in feet: nothing to draw
    }
    std::vector<Extended> lengths = spanLengths(entered.L, minimum.value_or(0));
    // The entered length is a sample of its own, so that the figures at it are the calculation's.
    if (const auto at = std::lower_bound(lengths.begin(), lengths.end(), entered.L);
        entered.L > 0 && at != lengths.end() && *at != entered.L)
        lengths.insert(at, entered.L);
    series.stressRatio = sample(entered, lengths, units, ratioOf);

    ProgramState state;
    state.decimalSeparator = separator;
    try {
        tableRows(state, data, entries, {entries.NominalSize}, [&](const TableRow& row) {
            WallSpan wall{row.wall, {}, row.error};
            if (row.calculated) {
                wall.points = sample(row.result.results, lengths, units,
                                     [units](const CantileverResults& beam) { return forceOf(beam, units); });
                wall.thicknessMm = row.result.numbers.wallThicknessMm;
            }
            series.walls.push_back(std::move(wall));
        });
    } catch (const RunTimeError& e) {
        series.walls.clear();
        series.wallsError = errorBoxText(e.what());
    }
    return series;
}

SpanSeriesSource spanSeriesSource(const CalculationResult& entered, std::shared_ptr<CatalogueRead> data) {
    return SpanSeriesSource(
        [results = entered.results, entries = entered.entries, separator = entered.decimalSeparator,
         data = std::move(data)](UnitSystem units) { return spanSeries(results, entries, separator, *data, units); });
}

} // namespace tavrin
