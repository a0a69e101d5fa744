// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/SpanSeries.h"

#include <algorithm>
#include <cmath>

#include "calculation/Formulas.h"
#include "calculation/ReportNumbers.h"
#include "runtime/RunTimeError.h"
#include "table/SizeTable.h"

namespace tavrin {

namespace {

// The report's value of `pick` at each length, for the results of one calculation; a length at
// which a formula fails is left out.
template <class Pick>
std::vector<SpanPoint> sample(const CantileverResults& results, const std::vector<Extended>& lengths, Pick pick) {
    std::vector<SpanPoint> points;
    points.reserve(lengths.size());
    for (const Extended length : lengths) {
        try {
            points.push_back({length, pick(reportNumbers(beamAtLength(results, length)))});
        } catch (const MathError&) {
        }
    }
    return points;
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

SpanSeries spanSeries(const CantileverResults& entered, const EntryTexts& entries, char separator,
                      CatalogueRead& data) {
    SpanSeries series;
    series.size = entries.NominalSize;
    series.wall = entries.WallDesignation;
    series.enteredLength = entered.L;
    try {
        series.minimumLength = minimumLength(entered);
    } catch (const MathError&) {
    }
    std::vector<Extended> lengths = spanLengths(entered.L, series.minimumLength.value_or(0));
    // The entered length is a sample of its own, so that the figures at it are the calculation's.
    if (const auto at = std::lower_bound(lengths.begin(), lengths.end(), entered.L);
        entered.L > 0 && at != lengths.end() && *at != entered.L)
        lengths.insert(at, entered.L);
    series.stressRatio = sample(entered, lengths, [](const ReportNumbers& n) { return n.ratioPercent; });

    ProgramState state;
    state.decimalSeparator = separator;
    try {
        tableRows(state, data, entries, {entries.NominalSize}, [&](const TableRow& row) {
            WallSpan wall{row.wall, {}, row.error};
            if (row.calculated) {
                wall.points = sample(row.result.results, lengths, [](const ReportNumbers& n) { return n.forceKgf; });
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
    return SpanSeriesSource([results = entered.results, entries = entered.entries, separator = entered.decimalSeparator,
                             data = std::move(data)] { return spanSeries(results, entries, separator, *data); });
}

} // namespace tavrin
