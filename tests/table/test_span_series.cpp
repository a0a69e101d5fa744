// SPDX-License-Identifier: GPL-3.0-or-later
// The span chart's series: each point is what "Calculate" reports for the same entries at that
// length, the sampled lengths, and what a wall or a data file that fails leaves.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/Calculation.h"
#include "calculation/Formulas.h"
#include "calculation/ReportText.h"
#include "calculation/Units.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "table/SizeTable.h"
#include "table/SpanSeries.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// A length of whole millimetres as an entry text: "1.234".
std::string lengthText(Extended metres) {
    const long long mm = std::llround(static_cast<double>(metres * 1000));
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%03lld", mm % 1000);
    return std::to_string(mm / 1000) + '.' + fraction;
}

class SpanSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile({
            {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
            {"2", "60.3", "5.54", "7.48", "-", "XS", "80"},
            {"2", "60.3", "2.77", "x", "-", "", ""}, // a unit weight that is no number
            {"1/2", "21.3", "2.77", "1.27", "-", "STD", "40"},
        });
        writeAlloyFile({{"TP304", "1.02"}});
        entries = defaultEntries("2", "TP304", '.');
        entries.MaxDeflection = "25";
        entries.PipeLength = "1.5";
    }
    // The calculation of the entries, as the window makes it before it asks for the series.
    CantileverResults calculate(const EntryTexts& e) {
        ProgramState state;
        RecordingSink messages;
        const auto report = Calculate(state, dir.catalogue(), e, gradeBoxEnabled(e.Material), messages);
        EXPECT_TRUE(report) << (messages.messages.empty() ? "" : messages.messages.front());
        return state.results;
    }
    // The series on the data files as they are now, read for it alone.
    SpanSeries series(const CantileverResults& entered, const EntryTexts& e, UnitSystem units = UnitSystem::Metric) {
        CatalogueRead data(dir.catalogue());
        return spanSeries(entered, e, '.', data, units);
    }
    ScratchDir dir;
    EntryTexts entries;
};

TEST_F(SpanSeriesTest, EveryPointIsTheCalculationAtItsLength) {
    const SpanSeries series = this->series(calculate(entries), entries);
    ASSERT_EQ(series.walls.size(), 7u); // STD, XS, SCH 40, SCH 80, 2.77 (fails), 3.91, 5.54: the wall list
    EXPECT_EQ(series.walls[0].wall, "STD");
    EXPECT_EQ(series.walls[1].wall, "XS");
    ASSERT_GT(series.stressRatio.size(), 100u);

    // The first, some in between, and the last sampled length, each calculated from its text.
    for (const std::size_t i : {std::size_t{0}, std::size_t{17}, std::size_t{99}, series.stressRatio.size() - 1}) {
        const Extended length = series.stressRatio[i].length;
        SCOPED_TRACE("length " + lengthText(length));
        EntryTexts at = entries;
        at.PipeLength = lengthText(length);
        EXPECT_EQ(series.stressRatio[i].value, reportNumbers(calculate(at)).ratioPercent);
        for (const WallSpan& wall : series.walls) {
            if (!wall.error.empty()) continue;
            SCOPED_TRACE("wall " + wall.wall);
            at.WallDesignation = wall.wall;
            ASSERT_EQ(wall.points.size(), series.stressRatio.size());
            EXPECT_EQ(wall.points[i].length, length);
            EXPECT_EQ(wall.points[i].value, reportNumbers(calculate(at)).forceKgf);
        }
    }
}

// In US units the same lengths are sampled, each point the metric one's length in feet with
// the tip force in lbf converted from the calculated newtons (not from the kgf figure); the
// stress ratio is the same.
TEST_F(SpanSeriesTest, UsSeriesIsTheMetricOneInFeetAndPoundsForce) {
    const CantileverResults entered = calculate(entries);
    const SpanSeries metric = this->series(entered, entries);
    const SpanSeries us = this->series(entered, entries, UnitSystem::Us);
    EXPECT_EQ(us.units, UnitSystem::Us);
    EXPECT_EQ(us.lengthUnit, "ft");
    EXPECT_EQ(us.forceUnit, "lbf");
    EXPECT_EQ(metric.lengthUnit, "m");
    EXPECT_EQ(metric.forceUnit, "kgf");
    EXPECT_EQ(us.enteredLength, us::feet(1.5L));
    ASSERT_TRUE(us.minimumLength && metric.minimumLength);
    EXPECT_EQ(*us.minimumLength, us::feet(*metric.minimumLength));
    ASSERT_EQ(us.stressRatio.size(), metric.stressRatio.size());
    for (std::size_t i = 0; i < us.stressRatio.size(); ++i) {
        EXPECT_EQ(us.stressRatio[i].length, us::feet(metric.stressRatio[i].length));
        EXPECT_EQ(us.stressRatio[i].value, metric.stressRatio[i].value);
    }
    ASSERT_EQ(us.walls.size(), metric.walls.size());
    // At the entered length the calculated wall's force is the calculation's F in lbf: 3 E I δ / L³
    // with E in psi, I in in⁴, δ and L in inches, by hand for 2" STD (OD 60.3, wall 3.91 mm),
    // E 207 GPa, δ 25 mm, L 1.5 m.
    const auto at = std::find_if(us.walls[0].points.begin(), us.walls[0].points.end(),
                                 [&](const SpanPoint& p) { return p.length == us.enteredLength; });
    ASSERT_NE(at, us.walls[0].points.end());
    EXPECT_EQ(at->value, us::poundsForce(entered.F));
    const long double od = 60.3L / 25.4L, id = od - 2 * 3.91L / 25.4L, L = 1500 / 25.4L, delta = 25 / 25.4L;
    const long double inertia = 3.14159265358979323846L / 64 * (std::pow(od, 4.0L) - std::pow(id, 4.0L));
    const long double psi = 207e9L / (0.45359237L * 9.80665L / (0.0254L * 0.0254L));
    EXPECT_NEAR(at->value, 3 * psi * inertia * delta / (L * L * L), 1e-12L * at->value);
}

TEST_F(SpanSeriesTest, OverStressedExactlyBelowTheMinimumLength) {
    const CantileverResults entered = calculate(entries);
    const SpanSeries series = this->series(entered, entries);
    ASSERT_TRUE(series.minimumLength);
    EXPECT_EQ(*series.minimumLength, minimumLength(entered));
    EXPECT_EQ(series.enteredLength, 1.5L);
    EXPECT_EQ(series.size, "2");
    EXPECT_EQ(series.wall, "STD");
    // The wall does not change the stress: the ratio of XS at the entered length is the same.
    EntryTexts xs = entries;
    xs.WallDesignation = "XS";
    EXPECT_NEAR(static_cast<double>(reportNumbers(calculate(xs)).ratioPercent), static_cast<double>(entered.r), 1e-9);
    int below = 0, above = 0;
    for (const SpanPoint& point : series.stressRatio) {
        SCOPED_TRACE(static_cast<double>(point.length));
        if (point.length < *series.minimumLength) {
            EXPECT_GE(point.value, 100);
            ++below;
        } else if (point.length > *series.minimumLength) {
            EXPECT_LT(point.value, 100);
            ++above;
        }
    }
    EXPECT_GT(below, 10);
    EXPECT_GT(above, 10);
}

TEST_F(SpanSeriesTest, FailingWallKeepsItsMessageAndUnreadableCatalogueLeavesNoWalls) {
    const CantileverResults entered = calculate(entries);
    const SpanSeries series = this->series(entered, entries);
    ASSERT_EQ(series.walls.size(), 7u);
    EXPECT_EQ(series.walls[4].wall, "2.77");
    EXPECT_EQ(series.walls[4].error, "'x' is not a valid floating point value.");
    EXPECT_TRUE(series.walls[4].points.empty());
    EXPECT_TRUE(series.wallsError.empty());

    std::remove(dir.file(PipeDataFileName).c_str());
    const SpanSeries without = this->series(entered, entries);
    EXPECT_TRUE(without.walls.empty());
    EXPECT_EQ(without.wallsError, "File not found.");
    EXPECT_EQ(without.stressRatio.size(), series.stressRatio.size()); // needs no data file
}

// The views ask for the series after the calculation, perhaps much later: it is computed then,
// once for all copies of the snapshot, from the records that calculation read, whatever has
// become of the files since.
TEST_F(SpanSeriesTest, SourceComputesOnceFromTheCalculationsRead) {
    ProgramState state;
    RecordingSink messages;
    auto data = std::make_shared<CatalogueRead>(dir.catalogue());
    const auto result = Calculate(state, *data, entries, false, messages);
    ASSERT_TRUE(result);
    const SpanSeries expected = series(state.results, entries);
    const SpanSeriesSource source = spanSeriesSource(*result, data);
    const SpanSeriesSource copy = source;
    std::remove(dir.file(PipeDataFileName).c_str());
    std::remove(dir.file(AlloyDataFileName).c_str());
    const SpanSeries& computed = copy.series();
    EXPECT_EQ(&source.series(), &computed);
    EXPECT_TRUE(computed.wallsError.empty());
    ASSERT_EQ(computed.walls.size(), expected.walls.size());
    for (std::size_t i = 0; i < expected.walls.size(); ++i) {
        EXPECT_EQ(computed.walls[i].wall, expected.walls[i].wall);
        ASSERT_EQ(computed.walls[i].points.size(), expected.walls[i].points.size());
        for (std::size_t k = 0; k < expected.walls[i].points.size(); ++k)
            EXPECT_EQ(computed.walls[i].points[k].value, expected.walls[i].points[k].value);
    }
    EXPECT_TRUE(SpanSeriesSource().series().stressRatio.empty()) << "no calculation, no series";
    EXPECT_EQ(SpanSeriesSource().series(UnitSystem::Us).lengthUnit, "ft");
    // Each system of units is computed once, apart from the other.
    const SpanSeries& inFeet = copy.series(UnitSystem::Us);
    EXPECT_EQ(&source.series(UnitSystem::Us), &inFeet);
    EXPECT_NE(&inFeet, &computed);
    EXPECT_EQ(inFeet.walls.size(), expected.walls.size());
}

TEST(SpanLengths, WholeMillimetresUpToTwiceTheLongerLength) {
    struct Case {
        Extended entered, minimum;
        Extended last;
        std::size_t count;
    };
    for (const Case& c : {Case{1.5L, 0.478L, 3.0L, 200}, Case{0.5L, 2.0L, 4.0L, 200}, Case{-1.5L, 0, 3.0L, 200},
                          Case{0.0002L, 0, 0.001L, 1}, Case{0.05L, 0, 0.1L, 100}}) {
        SCOPED_TRACE(static_cast<double>(c.entered));
        const std::vector<Extended> lengths = spanLengths(c.entered, c.minimum);
        ASSERT_EQ(lengths.size(), c.count);
        EXPECT_EQ(lengths.back(), c.last);
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            const Extended mm = lengths[i] * 1000;
            EXPECT_EQ(lengths[i], roundl(mm) / 1000); // the value of its decimal text
            EXPECT_EQ(roundl(mm), roundl(lengths[0] * 1000) * static_cast<Extended>(i + 1));
        }
    }
}

} // namespace

TEST_F(SpanSeriesTest, TheEnteredLengthIsASampleWithTheCalculationsFigures) {
    // Lengths on the sampling grid and off it (a tenth of a millimetre, and a metre with no millimetres).
    for (const char* length : {"1.5", "1.2345", "0.0004"}) {
        SCOPED_TRACE(length);
        entries.PipeLength = length;
        const CantileverResults entered = calculate(entries);
        const SpanSeries sampled = series(entered, entries);
        for (std::size_t i = 1; i < sampled.stressRatio.size(); ++i)
            ASSERT_LT(sampled.stressRatio[i - 1].length, sampled.stressRatio[i].length);
        const auto at = std::find_if(sampled.stressRatio.begin(), sampled.stressRatio.end(),
                                     [&](const SpanPoint& p) { return p.length == entered.L; });
        ASSERT_NE(at, sampled.stressRatio.end());
        const ReportNumbers report = reportNumbers(entered);
        EXPECT_EQ(at->value, report.ratioPercent);
        const WallSpan& standard = sampled.walls[0];
        ASSERT_EQ(standard.wall, "STD");
        ASSERT_EQ(standard.points.size(), sampled.stressRatio.size());
        const auto index = std::size_t(at - sampled.stressRatio.begin());
        EXPECT_EQ(standard.points[index].length, entered.L);
        EXPECT_EQ(standard.points[index].value, report.forceKgf);
    }
}
