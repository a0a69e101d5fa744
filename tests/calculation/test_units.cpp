// SPDX-License-Identifier: GPL-3.0-or-later
// US customary figures: the 4" SCH 10S TP316 case worked by hand in inches, pounds and psi, as
// the conversions, the US result columns and the sheet's texts give it; and the rule that picks
// psi, ksi or Msi.

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/Calculation.h"
#include "calculation/Formulas.h"
#include "calculation/ResultColumns.h"
#include "calculation/Units.h"
#include "calculation/UsTexts.h"
#include "calculation/VerdictText.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// The case: NPS 4 SCH 10S of the sample catalogue (OD 114.3 mm, wall 3.05 mm, 8.37 kg/m),
// stainless TP316 (+1.66 % weight), 50 mm insulation of density 0.1, water-filled, 3 m long,
// 10 mm tip deflection, E = 193 GPa, allowable stress 100 MPa.
EntryTexts case4() { return {"4", "Stainless Steel", "TP316", "SCH 10S", "50", "0.1", "1", "3", "10", "193", "100"}; }

// The case worked in US units from the start, by the definitions alone (25.4 mm to the inch,
// 12 in to the foot, 0.45359237 kg to the pound, gn = 9.80665 m/s²):
//
//   OD = 114.3 / 25.4 = 4.5 in                     WT = 3.05 / 25.4 = 0.120079 in
//   ID = 4.5 − 2 × 0.120079 = 4.259843 in
//   I = π/64 × (4.5⁴ − 4.259843⁴) = π/64 × (410.0625 − 329.286690) = 3.965073 in⁴
//   Z = 2 I / OD = 1.762255 in³
//   L = 3000 / 25.4 = 118.110236 in = 9.842520 ft  δ = 10 / 25.4 = 0.393701 in
//   t = 50 / 25.4 = 1.968504 in
//   1 psi = 0.45359237 × 9.80665 N / (0.0254 m)² = 6894.757293 Pa
//   E = 193e9 / 6894.757293 = 27 992 283.38 psi = 27 992.283 ksi
//   σa = 100e6 / 6894.757293 = 14 503.774 psi
//   F = 3 E I δ / L³ = 3 × 27992283.38 × 3.965073 × 0.393701 / 118.110236³ = 79.564 lbf
//   M = F L = 79.5636 × 9.842520 ft = 783.106 ft·lbf
//   σ = M OD / (2 I) = 79.5636 × 118.110236 × 4.5 / (2 × 3.965073) = 5332.530 psi
//   r = σ / σa = 5332.530 / 14503.774 = 36.767 %
//   weights, with water at 62.427961 lb/ft³ = 1000 kg/m³ ÷ 0.45359237 × 0.3048³, and the
//   unit weight 8.37 kg/m × 0.3048 / 0.45359237 = 5.624380 lb/ft:
//   Wp = 5.624380 × 9.842520 × 1.0166 = 56.277 lb
//   Wf = π/4 × ID² × L × 1 × water = π/4 × 4.259843² × 118.110236 / 1728 × 62.427961 = 60.813 lb
//   Wi = π t (OD + t) L × 0.1 × water = 17.0692 lb;  Wj = π s (2t + OD + s) L × 2.71 × water
//      with s = 0.6 / 25.4 in = 7.2604 lb;  Wi + Wj = 24.330 lb
//   Wt = 56.277 + 60.813 + 24.330 = 141.420 lb
//   Lmin = √(3 E δ OD / (2 σa)) = √(3 × 27992283.38 × 0.393701 × 4.5 / (2 × 14503.774)) in
//        = 71.616597 in = 5.968 ft
struct UsCase {
    long double od, wt, id, inertia, modulus, length, lengthFt, deflection, insulation, e, sa, force, moment, stress,
        ratio, unitWeight, wp, wf, wi, wj, wt_, lminFt;
};

UsCase workedInUsUnits() {
    const long double mmPerInch = 25.4L, inchesPerFoot = 12, lbPerKg = 1 / 0.45359237L;
    const long double psiInPa = 0.45359237L * 9.80665L / (0.0254L * 0.0254L);
    const long double water = 1000 * lbPerKg * (0.3048L * 0.3048L * 0.3048L) / 1728; // lb/in³
    const long double pi = 3.14159265358979323846264338327950288L, s = 0.6L / mmPerInch;
    UsCase c{};
    c.od = 114.3L / mmPerInch;
    c.wt = 3.05L / mmPerInch;
    c.id = c.od - 2 * c.wt;
    c.inertia = pi / 64 * (std::pow(c.od, 4.0L) - std::pow(c.id, 4.0L));
    c.modulus = 2 * c.inertia / c.od;
    c.length = 3000 / mmPerInch;
    c.lengthFt = c.length / inchesPerFoot;
    c.deflection = 10 / mmPerInch;
    c.insulation = 50 / mmPerInch;
    c.e = 193e9L / psiInPa;
    c.sa = 100e6L / psiInPa;
    c.force = 3 * c.e * c.inertia * c.deflection / (c.length * c.length * c.length); // lbf
    c.moment = c.force * c.length / inchesPerFoot;                                   // ft·lbf
    c.stress = c.force * c.length * c.od / (2 * c.inertia);                          // psi
    c.ratio = c.stress / c.sa * 100;
    c.unitWeight = 8.37L * lbPerKg * 0.3048L; // lb/ft
    c.wp = c.unitWeight * c.lengthFt * 1.0166L;
    c.wf = pi / 4 * c.id * c.id * c.length * water;
    c.wi = pi * c.insulation * (c.od + c.insulation) * c.length * 0.1L * water;
    c.wj = pi * s * (2 * c.insulation + c.od + s) * c.length * 2.71L * water;
    c.wt_ = c.wp + c.wf + c.wi + c.wj;
    c.lminFt = std::sqrt(3 * c.e * c.deflection * c.od / (2 * c.sa)) / inchesPerFoot;
    return c;
}

class UsUnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile({{"4", "114.3", "3.05", "8.37", "-", "", "10S"}});
        writeAlloyFile({{"TP316", "1.66"}});
        ASSERT_TRUE(Calculate(state, dir.catalogue(), case4(), true, sink));
    }
    ScratchDir dir;
    ProgramState state;
    RecordingSink sink;
};

TEST_F(UsUnitsTest, FourInchCaseMatchesTheCaseWorkedInUsUnits) {
    const us::Numbers n = us::numbers(state.results);
    const UsCase c = workedInUsUnits();
    struct Line {
        const char* what;
        long double converted, worked;
        const char* shown; // the report's number rule, from the hand arithmetic above
    };
    const std::vector<Line> lines = {
        {"total weight lb", n.totalWeight, c.wt_, "141.420"},
        {"pipe weight lb", n.pipeWeight, c.wp, "56.277"},
        {"fluid weight lb", n.fluidWeight, c.wf, "60.813"},
        {"insulation and jacket lb", n.insulationWeight, c.wi + c.wj, "24.330"},
        {"tip force lbf", n.force, c.force, "79.564"},
        {"moment ft·lbf", n.moment, c.moment, "783.106"},
        {"bending stress psi", n.stress, c.stress, "5332.530"},
        {"stress ratio %", n.ratioPercent, c.ratio, "36.767"},
        {"outside diameter in", n.outsideDiameter, c.od, "4.500"},
        {"inside diameter in", n.insideDiameter, c.id, "4.260"},
        {"wall thickness in", n.wallThickness, c.wt, "0.120"},
        {"moment of inertia in4", n.inertia, c.inertia, "3.965"},
        {"section modulus in3", n.modulus, c.modulus, "1.762"},
        {"unit weight lb/ft", n.unitWeight, c.unitWeight, "5.624"},
        {"length ft", n.length, c.lengthFt, "9.843"},
        {"deflection in", n.deflection, c.deflection, "0.394"},
        {"insulation in", n.insulationThickness, c.insulation, "1.969"},
        {"allowable stress psi", n.allowableStress, c.sa, "14503.774"},
        {"modulus of elasticity psi", n.elasticModulus, c.e, "27992283.382"},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        EXPECT_NEAR(line.converted, line.worked, 1e-16L * std::fabs(line.worked));
        EXPECT_EQ(formatReportNumber(line.converted, '.'), line.shown);
    }
    const us::Figure modulus = us::pressure(state.results.E);
    EXPECT_EQ(formatReportNumber(modulus.value, '.'), "27992.283");
    EXPECT_EQ(modulus.unit, "ksi");
    const long double minimum = us::feet(minimumLength(state.results));
    EXPECT_NEAR(minimum, c.lminFt, 1e-16L * c.lminFt);
    EXPECT_EQ(formatReportNumber(minimum, '.'), "5.968");
}

// The US result columns (a US table's and Compare Sizes') and the sheet's US texts show the
// hand-worked figures of the case, written by the report's rule.
TEST_F(UsUnitsTest, ColumnsAndSheetTextsShowTheHandWorkedFigures) {
    const auto calculated = Calculate(state, dir.catalogue(), case4(), true, sink);
    ASSERT_TRUE(calculated);

    std::vector<std::string> names, fields;
    for (const ResultColumn& column : UsResultColumns) {
        names.push_back(resultColumnName(column));
        fields.push_back(resultField(column, *calculated, '.'));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"outside_diameter_in", "wall_thickness_in", "total_weight_lb",
                                               "deflection_force_lbf", "deflection_moment_ftlbf", "bending_stress_psi",
                                               "stress_ratio_percent", "over_stress", "min_length_ft"}));
    EXPECT_EQ(fields, (std::vector<std::string>{"4.500", "0.120", "141.420", "79.564", "783.106", "5332.530", "36.767",
                                                "no", "5.968"}));
    EXPECT_EQ(resultColumnTitle(UsResultColumns[4]), "Moment (ft\u00b7lbf)");
    EXPECT_EQ(&resultColumns(UnitSystem::Metric), &ResultColumns);
    EXPECT_EQ(&resultColumns(UnitSystem::Us), &UsResultColumns);

    const UsTexts texts = usTexts(*calculated);
    std::vector<std::string> shown;
    for (const UsFigureLine& line : texts.results)
        shown.push_back(line.quantity + " = " + line.figure + " " + line.unit);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Total weight of pipe = 141.420 lb", "Weight of empty pipe = 56.277 lb",
                         "Weight of fluid = 60.813 lb", "Weight of insulation and jacket = 24.330 lb",
                         "Deflection force = 79.564 lbf", "Deflection moment = 783.106 ft\u00b7lbf",
                         "Max. bending stress = 5332.530 psi", "Stress ratio = 36.767 %", "Wall thickness = 0.120 in",
                         "Outer diameter (OD) = 4.500 in", "Inner diameter (ID) = 4.260 in",
                         "Moment of inertia = 3.965 in\u2074", "Section modulus (Z) = 1.762 in\u00b3",
                         "Unit weight (catalogue) = 5.624 lb/ft", "Minimum length = 5.968 ft"}));
    // The entries with a unit, converted; the others without a figure.
    EXPECT_EQ(texts.entries,
              (std::array<std::string, EntryTexts::Count>{"", "", "", "", "1.969 in", "", "", "9.843 ft", "0.394 in",
                                                          "27992.283 ksi", "14503.774 psi"}));
    EXPECT_EQ(texts.verdict.stress, "Within the allowable stress: stress ratio 36.767 %, a bending stress of "
                                    "5332.530 psi against the allowable stress of 14503.774 psi (100 MPa as typed).");
    EXPECT_EQ(texts.verdict.minimumLength,
              "Minimum length for the allowable stress: 5.968 ft (pipe length 9.843 ft, 3 m as typed).");
    // The metric verdict is the report's, as before.
    EXPECT_EQ(verdictTexts(*calculated).stress, "Within the allowable stress: stress ratio 36.767 %, a bending stress "
                                                "of 36.767 MPa against the allowable stress of 100 MPa.");
}

// A row whose US figures are beyond the extended range is written as a failed row with the
// overflow's message, where its metric row has every figure.
TEST(UsUnits, FigureBeyondTheRangeIsTheRowsError) {
    CalculationResult result;
    result.results.Wt = std::numeric_limits<long double>::max(); // kg: no pound figure for it
    result.numbers.totalWeight = result.results.Wt;
    EXPECT_THROW(resultField(UsResultColumns[resultColumnIndex("total_weight")], result, '.'), MathError);
    EXPECT_NO_THROW(resultField(ResultColumns[resultColumnIndex("total_weight")], result, '.'));
    const UsTexts texts = usTexts(result);
    EXPECT_EQ(texts.results.front().figure, "Floating point overflow");
}

// Each conversion against its definition: one US unit's exact SI value, to the nearest
// extended value, converts to 1 within the rounding of that value and of the two operations.
TEST(UsUnits, OneUnitOfEachDefinition) {
    struct Case {
        const char* unit;
        long double (*convert)(long double);
        long double oneUnitInSi;
    };
    for (const Case& c : std::vector<Case>{
             {"in", us::inches, 0.0254L},
             {"ft", us::feet, 0.3048L},
             {"lb", us::pounds, 0.45359237L},
             {"lbf", us::poundsForce, 4.4482216152605L},
             {"ft·lbf", us::footPoundsForce, 1.3558179483314004L},
             {"psi", us::psi, 6894.757293168361336722645L},
             {"in4", us::inches4, 4.162314256e-7L},
             {"in3", us::inches3, 1.6387064e-5L},
             {"lb/ft", us::poundsPerFoot, 1.488163943569553805774278L},
         }) {
        SCOPED_TRACE(c.unit);
        EXPECT_NEAR(c.convert(c.oneUnitInSi), 1.0L, 4e-19L);
        EXPECT_NEAR(c.convert(1000 * c.oneUnitInSi), 1000.0L, 4e-16L);
        EXPECT_EQ(c.convert(0), 0.0L);
    }
}

TEST(UsUnits, PressureUnitFollowsTheMagnitude) {
    const long double psiInPa = 6894.757293168361336722645L;
    struct Case {
        long double psi;
        const char* unit;
        long double shown;
    };
    for (const Case& c : std::vector<Case>{{99999, "psi", 99999},
                                           {100000, "ksi", 100},
                                           {-250000, "ksi", -250},
                                           {29000000, "ksi", 29000},
                                           {99999000, "ksi", 99999},
                                           {100000000, "Msi", 100},
                                           {0, "psi", 0}}) {
        SCOPED_TRACE(c.psi);
        const us::Figure f = us::pressure(c.psi * psiInPa);
        EXPECT_EQ(f.unit, c.unit);
        EXPECT_NEAR(f.value, c.shown, 1e-15L * std::fabs(c.shown) + 1e-12L);
    }
}

// A value near the top of the extended range converts while its converted value stays within
// it (the division then comes first), and overflows as the calculation does beyond.
TEST(UsUnits, OverflowOnlyBeyondTheExtendedRange) {
    const long double largest = std::numeric_limits<long double>::max();
    EXPECT_NEAR(us::inches(1e4930L) / (1e4930L / 0.0254L), 1.0L, 1e-17L);
    EXPECT_NEAR(us::inches4(4e4925L) / (4e4925L / 4.162314256e-7L), 1.0L, 1e-17L);
    EXPECT_NEAR(us::psi(largest) / (largest / 6894.757293168361336722645L), 1.0L, 1e-17L);
    EXPECT_NEAR(us::poundsForce(-largest) / (-largest / 4.4482216152605L), 1.0L, 1e-17L);
    EXPECT_THROW(us::inches(1e4932L), MathError);
    EXPECT_THROW(us::pounds(largest), MathError);
    EXPECT_THROW(us::inches4(-1e4927L), MathError);
}

TEST(UsUnits, SystemNames) {
    EXPECT_EQ(unitSystemNamed("metric"), UnitSystem::Metric);
    EXPECT_EQ(unitSystemNamed("us"), UnitSystem::Us);
    EXPECT_EQ(unitSystemNamed("US"), std::nullopt);
    EXPECT_EQ(unitSystemNamed(""), std::nullopt);
    EXPECT_EQ(unitSystemName(UnitSystem::Us), "us");
    EXPECT_EQ(unitSystemName(UnitSystem::Metric), "metric");
}

} // namespace
