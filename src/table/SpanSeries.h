// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The span chart's numbers: for the calculated size, the stress ratio and, for every wall of the
// size, the tip force at a row of sampled lengths, each computed by the calculation's own beam
// formulas (beamAtLength) and scaled as the report scales it, or converted to US customary
// units (lengths in ft, forces in lbf, from the calculated values). The chart only draws them.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculation/CalculationResult.h"
#include "data/Catalogue.h"
#include "data/Entries.h"
#include "data/UnitSystem.h"
#include "data/VarConst.h"

namespace tavrin {

struct SpanPoint {
    Extended length = 0; // in the series' length unit
    Extended value = 0;  // in the series' unit
};

// The tip force of one wall of the size, in the series' force unit.
struct WallSpan {
    std::string wall;              // as the wall box lists it
    std::vector<SpanPoint> points; // empty when the wall could not be calculated
    std::string error;             // why not, as the window would show it
    Extended thicknessMm = 0;      // the wall thickness of its record, when calculated
};

struct SpanSeries {
    UnitSystem units = UnitSystem::Metric;
    std::string lengthUnit = "m";          // the lengths' unit: m, or ft
    std::string forceUnit = "kgf";         // the tip forces' unit: kgf (the report's), or lbf
    std::string size;                      // the nominal size text
    std::string wall;                      // the calculated wall
    Extended enteredLength = 0;            // the calculated length
    std::optional<Extended> minimumLength; // minimumLength, Formulas.h; absent when it fails
    // The stress ratio in % at each sampled length. For an imposed tip deflection the stress,
    // 3 E d OD / (2 L^2), does not depend on the wall; it is computed with the calculated one.
    std::vector<SpanPoint> stressRatio;
    std::vector<WallSpan> walls; // in the order of the wall list
    std::string wallsError;      // why there are no walls: the data files could not be read
};

// The sampled lengths: whole millimetres from one step up to twice the longer of the entered
// and the minimum length, in about `count` steps, each the correctly rounded value of its
// decimal text (so a calculation of the same length from its text meets the same number).
std::vector<Extended> spanLengths(Extended enteredLength, Extended minimumLength, int count = 200);

// The series for a successful calculation, sampled at spanLengths and at the entered length
// itself: `entered` holds its results, `entries` its entries,
// read with `separator`, in `units` (the same lengths sampled either way). The wall list and
// each wall's record come from `data`, the data files as that calculation read them, in a
// state of its own. A point whose formula or conversion fails is left out; a wall whose
// calculation fails keeps its entry with the message; a data file that cannot be read leaves
// the walls empty, with the message in wallsError.
SpanSeries spanSeries(const CantileverResults& entered, const EntryTexts& entries, char separator, CatalogueRead& data,
                      UnitSystem units = UnitSystem::Metric);

// The span series of one calculation, computed the first time a view asks for it, from the data
// files as that calculation read them (never read again). Copies share the series. Without a
// calculation it is the empty series. Each system of units has its series, computed when first
// asked for. Everything here is inline: the sheet module, which links none of the core,
// computes through the function that the program stored.
class SpanSeriesSource {
public:
    SpanSeriesSource() : pending_(std::make_shared<Pending>(Pending{nullptr, {SpanSeries{}, usEmpty()}})) {}
    explicit SpanSeriesSource(std::function<SpanSeries(UnitSystem)> compute)
        : pending_(std::make_shared<Pending>(Pending{std::move(compute), {}})) {}
    // Copied, never moved from: a source always has its series or the means to compute it.
    SpanSeriesSource(const SpanSeriesSource&) = default;
    SpanSeriesSource& operator=(const SpanSeriesSource&) = default;
    const SpanSeries& series(UnitSystem units = UnitSystem::Metric) const {
        std::optional<SpanSeries>& series = pending_->series[units == UnitSystem::Us ? 1 : 0];
        if (!series) series = pending_->compute(units);
        return *series;
    }

private:
    static SpanSeries usEmpty() {
        SpanSeries empty;
        empty.units = UnitSystem::Us;
        empty.lengthUnit = "ft";
        empty.forceUnit = "lbf";
        return empty;
    }
    struct Pending {
        std::function<SpanSeries(UnitSystem)> compute;
        std::array<std::optional<SpanSeries>, 2> series; // metric, US
    };
    std::shared_ptr<Pending> pending_;
};

// The source of spanSeries for a successful calculation, on the records it read through `data`.
SpanSeriesSource spanSeriesSource(const CalculationResult& entered, std::shared_ptr<CatalogueRead> data);

} // namespace tavrin
