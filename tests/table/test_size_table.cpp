// SPDX-License-Identifier: GPL-3.0-or-later
// The all-sizes table as data: which rows, what each holds, the minimum length, and the CSV
// record of a row. (tests/cli runs the same table through tavrin-report.)

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/Calculation.h"
#include "calculation/Formulas.h"
#include "calculation/Verdict.h"
#include "calculation/WorkedStepText.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "table/SizeTable.h"
#include "table/TableCsv.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// Checks the all-sizes table, the minimum length and the CSV record of a row. The fixture writes a
// small catalogue, and table() runs allSizesTable with entries, which a test may change first;
// sink shows whether the table as a whole was refused, while a pair that fails keeps its error in
// its row. Expected rows come from Calculate run on each pair alone. The MinimumLength and
// TableCsvRecord tests need no catalogue: they fill the results or the row by hand and compare
// with a second formula or with literal text.
class SizeTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile({
            {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
            {"1/2", "21.3", "2.77", "1.27", "-", "STD", "40"},
            {"1/2", "21.3", "3.73", "x", "-", "XS", "80"},     // a unit weight that is no number
            {"3", "88.9", "5.49", "11.29", "-", "STD", "40S"}, // stainless only
        });
        writeAlloyFile({{"TP304", "1.02"}});
        entries = defaultEntries("2", "TP304", '.');
        // The default deflection is 0, for which the minimum length is 0 too; 2 mm gives the rows
        // a real length to compare.
        entries.MaxDeflection = "2";
        entries.PipeLength = "1.5";
    }
    // A refused table is recorded as a failure and comes back empty, so callers do not read an
    // empty optional; those that index rows check the size first.
    std::vector<TableRow> table() {
        auto rows = allSizesTable(state, dir.catalogue(), entries, sink);
        EXPECT_TRUE(rows);
        return rows ? *rows : std::vector<TableRow>{};
    }
    ScratchDir dir;
    ProgramState state;
    RecordingSink sink;
    EntryTexts entries;
};

TEST_F(SizeTableTest, EachRowHoldsWhatTheCalculationOfItsPairGives) {
    const std::vector<TableRow> rows = table();
    std::vector<std::string> pairs;
    for (const TableRow& row : rows) pairs.push_back(row.size + "|" + row.wall);
    // Each record is reached by its identification, its schedule and its thickness, grouped in
    // that order within a size. 1/2 precedes 2 although the file lists 2 first, and size 3 is
    // absent because its one schedule is for stainless.
    EXPECT_EQ(pairs, (std::vector<std::string>{"1/2|STD", "1/2|XS", "1/2|SCH 40", "1/2|SCH 80", "1/2|2.77", "1/2|3.73",
                                               "2|STD", "2|SCH 40", "2|3.91"}));
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.size + " " + row.wall);
        EntryTexts pair = entries;
        pair.NominalSize = row.size;
        pair.WallDesignation = row.wall;
        // A new state for each pair, so a result left by the previous pair cannot pass for this
        // one's.
        ProgramState single;
        RecordingSink messages;
        std::string error;
        try {
            // A bad figure arrives as an exception; a return of false would mean the entries were
            // refused, which ends the test.
            ASSERT_TRUE(Calculate(single, dir.catalogue(), pair, false, messages));
        } catch (const RunTimeError& e) {
            error = errorBoxText(e.what());
        }
        EXPECT_EQ(row.error, error);
        EXPECT_EQ(row.calculated, error.empty());
        if (!row.calculated) continue;
        const ReportNumbers n = reportNumbers(single.results);
        // Compared exactly, without a tolerance: the table has to do the same arithmetic as a
        // single calculation, not merely come close.
        EXPECT_EQ(row.result.numbers.totalWeight, n.totalWeight);
        EXPECT_EQ(row.result.numbers.stressMPa, n.stressMPa);
        EXPECT_EQ(row.result.numbers.ratioPercent, n.ratioPercent);
        EXPECT_EQ(row.result.overStress, isOverStress(single.results.r));
        EXPECT_EQ(row.result.minimumLength.metres, minimumLength(single.results));
    }
    // Row 1 is 1/2|XS, whose unit weight is "x". The wall list does not trip over that weight; the
    // calculation does.
    EXPECT_EQ(rows[1].error, "'x' is not a valid floating point value.");
}

TEST_F(SizeTableTest, MessagesOfAPairStayInItsRow) {
    entries.Material = StainlessSteel;
    // The grade is not in the alloy file, so each pair fails by itself while the table still comes
    // back.
    entries.Grade = "TP999";
    const std::vector<TableRow> rows = table();
    ASSERT_EQ(rows.size(), 3u); // STD, SCH 40S, 5.49
    for (const TableRow& row : rows) EXPECT_EQ(row.error, "Error in input data.");
    EXPECT_TRUE(sink.messages.empty());

    // The lower-case spelling is not accepted as a material. That concerns the whole table, so no
    // rows are returned and the message goes to sink instead.
    entries.Material = "carbon steel";
    EXPECT_FALSE(allSizesTable(state, dir.catalogue(), entries, sink));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Error #2."});
}

TEST_F(SizeTableTest, SizeWhoseWallListFailsKeepsOneRow) {
    // Overwrites the catalogue of SetUp. The bad thickness sits between two good records to show
    // that neither of them yields a row once the list has failed.
    writePipeFile({{"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
                   {"2", "60.3", "abc", "5.44", "-", "", ""},
                   {"2", "60.3", "5.54", "7.48", "-", "", ""}});
    const std::vector<TableRow> rows = table();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size, "2");
    EXPECT_EQ(rows[0].wall, "");
    EXPECT_FALSE(rows[0].calculated);
    EXPECT_EQ(rows[0].error, "'abc' is not a valid floating point value.");
}

// A pair that comes again keeps only its first row: a size listed twice (here also one whose
// wall list fails) and a thickness that two records of a size share.
TEST_F(SizeTableTest, APairThatComesAgainKeepsItsFirstRowOnly) {
    writePipeFile({{"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
                   {"2", "60.3", "3.91", "5.44", "-", "", ""}, // the same thickness again
                   {"4", "114.3", "6.02", "16.07", "-", "STD", "40"},
                   {"4", "114.3", "abc", "16.07", "-", "", ""}}); // fails the wall list of 4
    std::vector<std::string> pairs;
    CatalogueRead data(dir.catalogue());
    // Of the four sizes asked for, the second "2" and the second "4" add nothing. The failed list
    // of 4 shows as a row with an empty wall, "4|", and that too appears once.
    tableRows(state, data, entries, {"2", "4", "2", "4"},
              [&](const TableRow& row) { pairs.push_back(row.size + "|" + row.wall); });
    EXPECT_EQ(pairs, (std::vector<std::string>{"2|STD", "2|SCH 40", "2|3.91", "4|"}));
}

// A table reads each data file once, when it first needs it: a catalogue removed while the rows
// are handed over changes none of them, and a data file that cannot be read ends the table at
// the first row that needs it.
TEST_F(SizeTableTest, RowsComeFromOneReadAndAnUnreadableFileEndsTheTable) {
    std::vector<std::string> seen;
    CatalogueRead data(dir.catalogue());
    tableRows(state, data, entries, {"1/2", "2"}, [&](const TableRow& row) {
        seen.push_back(row.wall);
        // Runs while the second row, 1/2|XS, is being handed over; the seven rows after it, those
        // of size 2 included, must still come.
        if (seen.size() == 2) std::remove(dir.file(PipeDataFileName).c_str());
    });
    EXPECT_EQ(seen,
              (std::vector<std::string>{"STD", "XS", "SCH 40", "SCH 80", "2.77", "3.73", "STD", "SCH 40", "3.91"}));

    // A new object is needed, since data still holds the file removed above. It is made outside
    // EXPECT_THROW: the error has to come from tableRows, not from the constructor.
    CatalogueRead missingPipes(dir.catalogue());
    seen.clear();
    EXPECT_THROW(tableRows(state, missingPipes, entries, {"2"}, [&](const TableRow& row) { seen.push_back(row.wall); }),
                 InOutError);
    EXPECT_TRUE(seen.empty());

    writePipeFile({{"3", "88.9", "5.49", "11.29", "-", "STD", "40S"}});
    std::remove(dir.file(AlloyDataFileName).c_str());
    // Stainless steel makes the calculation look up the grade, and so need the alloy file; the
    // pipe file is back in place, so it cannot be the one to fail.
    entries.Material = StainlessSteel;
    CatalogueRead missingGrades(dir.catalogue());
    // Caught by hand, as the test also checks which file the error names.
    try {
        tableRows(state, missingGrades, entries, {"3"}, [&](const TableRow& row) { seen.push_back(row.wall); });
        ADD_FAILURE() << "no error without the alloy file";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.fileName(), dir.file(AlloyDataFileName));
    }
    EXPECT_TRUE(seen.empty());
}

TEST(MinimumLength, BringsTheStressToTheAllowableStress) {
    CantileverResults r;
    r.E = 207e9L;
    r.OD = 0.0603L;
    r.sigmaA = 70e6L;
    for (Extended delta : {0.002L, -0.002L, 0.5L}) {
        r.delta = delta;
        // For 2 mm: 3 x 207e9 x 0.002 x 0.0603 / (2 x 70e6) = 0.53495, whose root is 0.7314 m. The
        // next line puts this length back into the stress formula, which must return the allowable
        // stress.
        const Extended L = minimumLength(r);
        const Extended stress = 3 * r.E * std::fabs(delta) * r.OD / (2 * L * L);
        EXPECT_NEAR(static_cast<double>(stress / r.sigmaA), 1.0, 1e-15) << static_cast<double>(delta);
    }
    r.delta = 0;
    EXPECT_EQ(minimumLength(r), 0);
    // Back to a non-zero deflection: with 0 the function returns 0 before it looks at the modulus
    // or the allowable stress.
    r.delta = 0.002L;
    r.E = -207e9L; // a negative modulus has no length
    EXPECT_THROW(minimumLength(r), MathError);
    // Restored so that the zero allowable stress is the one cause of the next error.
    r.E = 207e9L;
    r.sigmaA = 0;
    EXPECT_THROW(minimumLength(r), MathError);
}

// The minimum length as it was written by hand before it became a formula with worked steps.
Extended handWrittenMinimumLength(const CantileverResults& r) {
    // Comes before the division, so no deflection with a zero allowable stress gives 0, not an
    // error.
    if (r.delta == 0) return 0;
    using namespace xf;
    // The order of the operations is part of what is compared: another grouping could change the
    // last bits, or which inputs overflow on the way to a quotient that would fit.
    const Extended radicand = div(mul(mul(mul(r.E, 3), fabsl(r.delta)), r.OD), mul(r.sigmaA, 2));
    if (radicand < 0) throw MathError(MathError::Kind::InvalidOperation);
    return sqrtl(radicand);
}

// == holds 0 and -0 equal, so the sign is compared as well; a NaN matches nothing, not even
// itself.
bool sameBits(Extended a, Extended b) { return a == b && std::signbit(a) == std::signbit(b); }

// With failure set, value is a mere 0 and says nothing about the length.
struct LengthOutcome {
    std::optional<MathError::Kind> failure;
    Extended value = 0;
};

// Turns a MathError into a value, so that failures can be compared like results; other exceptions
// pass through and fail the test.
template <class Compute>
LengthOutcome lengthOutcome(Compute compute) {
    try {
        return {std::nullopt, compute()};
    } catch (const MathError& e) {
        return {e.kind(), 0};
    }
}

TEST(MinimumLength, SameBitsAndFailuresAsTheHandWrittenFormulaWithOrWithoutSteps) {
    // Values a calculation can store: finite, of either sign, from subnormal to the largest.
    constexpr Extended Max = std::numeric_limits<Extended>::max();
    // Max / 3 and Max lie on either side of the point where the factor 3 overflows.
    const Extended edges[] = {0,        -0.0L,   std::numeric_limits<Extended>::denorm_min(),
                              1e-4000L, 1e-300L, 0.002L,
                              0.0603L,  1,       3,
                              70e6L,    207e9L,  1e300L,
                              1e4000L,  Max / 3, Max};
    // The fixed seed makes a failing draw come back on the next run.
    std::mt19937_64 random(17);
    auto value = [&]() -> Extended {
        // Half the draws are edge values. The rest scale a number from 1 to 2 by a power of two
        // from -16400 to 16299, which reaches into the subnormals and stays below the largest
        // value.
        const Extended magnitude = random() % 2 ? edges[random() % std::size(edges)]
                                                : ldexpl(1 + static_cast<Extended>(random()) / 0x1p64L,
                                                         static_cast<int>(random() % 32700) - 16400);
        // One draw in four is negative, so that negative radicands turn up often.
        return random() % 4 ? magnitude : -magnitude;
    };
    int failures = 0, zeros = 0;
    for (int i = 0; i < 20000; ++i) {
        CantileverResults r;
        r.E = value(), r.delta = value(), r.OD = value(), r.sigmaA = value();
        // The trace prints doubles, so values beyond their range show as 0 or inf.
        SCOPED_TRACE(::testing::Message() << static_cast<double>(r.E) << " " << static_cast<double>(r.delta) << " "
                                          << static_cast<double>(r.OD) << " " << static_cast<double>(r.sigmaA));
        const LengthOutcome before = lengthOutcome([&] { return handWrittenMinimumLength(r); });
        const LengthOutcome plain = lengthOutcome([&] { return minimumLength(r); });
        // Empty for each draw, as minimumLength appends to the steps it is given.
        WorkedSteps steps;
        const LengthOutcome recorded = lengthOutcome([&] { return minimumLength(r, &steps); });
        ASSERT_EQ(plain.failure, before.failure);
        ASSERT_EQ(recorded.failure, before.failure);
        ASSERT_TRUE(sameBits(plain.value, before.value));
        ASSERT_TRUE(sameBits(recorded.value, before.value));
        // A step only when it completed, showing what was returned.
        ASSERT_EQ(steps.size(), before.failure ? 0u : 1u);
        if (!steps.empty()) {
            EXPECT_TRUE(sameBits(steps[0].result, before.value));
        }
        failures += before.failure.has_value();
        zeros += !before.failure && before.value == 0;
    }
    // The draw reaches the failures (negative radicand, zero allowable stress, overflow) and the zeros.
    EXPECT_GT(failures, 1000);
    // These floors keep the test from passing on a draw that hardly meets the special cases.
    EXPECT_GT(zeros, 100);
}

TEST(MinimumLength, ItsStepShowsTheFormulaOrWhyThereIsNone) {
    CantileverResults r;
    r.E = 207e9L;
    r.OD = 0.0603L;
    r.sigmaA = 70e6L;
    r.delta = -0.005L;
    WorkedSteps steps;
    const Extended L = minimumLength(r, &steps);
    r.delta = 0;
    // Appends to the same steps, so the zero case is steps[1], with a wording of its own.
    minimumLength(r, &steps);
    ASSERT_EQ(steps.size(), 2u);
    // By hand: 3 x 207e9 x 0.005 x 0.0603 / (2 x 70e6) = 1.33737, whose root is 1.15645 m.
    EXPECT_EQ(workedStepLine(steps[0], '.'),
              "Lmin [m] minimum length for the allowable stress: Lmin = √((((E × 3) × |δ|) × OD) ÷ (σa × 2)) = "
              "√((((2.07000E+11 × 3) × |-5.00000E-03|) × 6.03000E-02) ÷ (7.00000E+07 × 2)) = 1.15645E+00");
    // The step keeps the full value; rounding to six digits happens in the printed line alone.
    EXPECT_EQ(steps[0].result, L);
    EXPECT_EQ(workedStepLine(steps[1], ','),
              "Lmin [m] minimum length for the allowable stress (no deflection: none): Lmin = 0 = 0,00000E+00");
}

TEST(TableCsvRecord, NumbersWithPointAndThreeDecimalsFailedRowsWithTheErrorOnly) {
    TableRow row;
    row.size = "1 1/2";
    row.wall = "3,68"; // written with a comma separator: quoted
    row.calculated = true;
    row.result.numbers.outsideDiameterMm = 48.3L;
    row.result.numbers.wallThicknessMm = 3.68L;
    row.result.numbers.totalWeight = 4.0555L;
    row.result.numbers.ratioPercent = 100;
    row.result.overStress = true;
    row.result.minimumLength.metres = 1.23449L;
    row.entries = defaultEntries("1 1/2", "", '.');
    row.entries.WallDesignation = row.wall;
    // 4.0555 is rounded to 4.056 and 1.23449 to 1.234; force, moment and stress were not set and
    // print as 0.000. The last field, the error, is empty.
    EXPECT_EQ(tableCsvRecord(row), "1 1/2,\"3,68\",Carbon Steel,,0,0.1,1,1,0,207,70,"
                                   "48.300,3.680,4.056,0.000,0.000,0.000,100.000,yes,1.234,\n");

    // The entry columns come out blank because failed.entries is not filled here; the separators
    // remain, so the error still falls in the last column.
    TableRow failed;
    failed.size = "2";
    failed.wall = "STD";
    failed.result.numbers.totalWeight = 1; // not written: the row was not calculated
    failed.error = "'x' is not a valid floating point value.";
    EXPECT_EQ(tableCsvRecord(failed), "2,STD,,,,,,,,,,,,,,,,,,,'x' is not a valid floating point value.\n");
}

// The US table: its own column names, each figure converted from the calculated SI value; the
// entries as typed. A figure beyond the extended range in US units makes the row a failed one.
TEST(TableCsvRecord, UsUnitsHaveTheirOwnColumnsAndFigures) {
    EXPECT_EQ(tableCsvHeader(UnitSystem::Metric), TableCsvHeader);
    // The entry columns keep their metric names, such as pipe_length_m, because the entries are
    // written as typed.
    EXPECT_EQ(tableCsvHeader(UnitSystem::Us),
              "size,wall,material,grade,insulation_thickness_mm,insulation_density,fluid_density,pipe_length_m,"
              "max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa,outside_diameter_in,wall_thickness_in,"
              "total_weight_lb,deflection_force_lbf,deflection_moment_ftlbf,bending_stress_psi,stress_ratio_percent,"
              "over_stress,min_length_ft,error");
    TableRow row;
    row.size = "1 1/2";
    row.wall = "STD";
    row.calculated = true;
    // 0.0483 / 0.0254 = 1.902 in, and the wall 0.00368 / 0.0254 = 0.145 in. The millimetre figures
    // in numbers stay unset, so the US columns can only come from these SI values.
    row.result.results.OD = 0.0483L;
    row.result.results.WT = 0.00368L;
    row.result.results.Wt = 4.5359237L;      // 10 lb
    row.result.results.F = 44.482216152605L; // 10 lbf
    row.result.results.M = 0;
    row.result.results.sigma = 6894757.293168361336722645L; // 1000 psi
    // A percentage has no unit, so the US record takes it from numbers unchanged.
    row.result.numbers.ratioPercent = 12.5L;
    row.result.minimumLength.metres = 3.048L; // 10 ft
    row.entries = defaultEntries("1 1/2", "", '.');
    row.entries.WallDesignation = row.wall;
    EXPECT_EQ(tableCsvRecord(row, UnitSystem::Us), "1 1/2,STD,Carbon Steel,,0,0.1,1,1,0,207,70,"
                                                   "1.902,0.145,10.000,10.000,0.000,1000.000,12.500,no,10.000,\n");
    // tableFields leaves out the typed entries, so the outside diameter follows size and wall at
    // index 2; its comma is not quoted here, as it is in a CSV record.
    EXPECT_EQ(tableFields(row, ',', UnitSystem::Us)[2], "1,902");

    // Fits in kilograms, but dividing by 0.45359237 goes beyond the range. calculated is still
    // true, so the failure arises in writing the row: all nine result columns go blank, even those
    // that would fit, while the entries stay.
    row.result.results.Wt = std::numeric_limits<long double>::max();
    EXPECT_EQ(tableCsvRecord(row, UnitSystem::Us),
              "1 1/2,STD,Carbon Steel,,0,0.1,1,1,0,207,70,,,,,,,,,,Floating point overflow.\n");
    EXPECT_EQ(tableFields(row, '.', UnitSystem::Us).back(), "Floating point overflow.");
}

} // namespace
