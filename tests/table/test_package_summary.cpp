// SPDX-License-Identifier: GPL-3.0-or-later
// The summary of a calculation package: one row a case in the order of the file, with the
// fields --batch writes for it (tests/ui runs the whole package through tavrin --package), and
// the package's verdict in words and figures.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/ResultColumns.h"
#include "calculation/Units.h"
#include "calculation/UsTexts.h"
#include "support/Fixtures.h"
#include "table/CaseCsv.h"
#include "table/PackageSummary.h"
#include "table/SizeTable.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// Checks the table and the verdict that packageSummary makes from a CSV of cases. The fixture
// writes two pipe sizes and one grade into its scratch folder, and summary() takes the rows
// through casesFromCsv and a new CatalogueRead to packageSummary. One test recalculates each case
// with caseRow and compares the cells in both systems of units; the other pins the headline,
// counts and largest ratio for chosen mixes of cases. Header goes before the rows, whose twelve
// fields must keep its order.
const std::string Header = "size,material,grade,wall,insulation_thickness_mm,insulation_density,fluid_density,"
                           "pipe_length_m,max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa,case\n";

// dir is a member, so it is built before SetUp runs and the write helpers find it as the newest
// scratch folder. googletest makes a new object for each test, so neither files nor state carry
// over.
class PackageSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile({
            {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
            {"3", "88.9", "5.49", "11.29", "-", "STD", "40S"},
        });
        writeAlloyFile({{"TP316", "1.66"}});
    }
    // Each row must end in "\n", as rows are joined as plain text; an empty string leaves the
    // header alone, a package without cases. state is kept between calls within a test, the
    // catalogue is read anew.
    PackageSummary summary(const std::string& rows, UnitSystem units = UnitSystem::Metric) {
        const CaseTable cases = casesFromCsv(Header + rows);
        CatalogueRead data(dir.catalogue());
        return packageSummary(state, data, cases.cases, units);
    }
    ScratchDir dir;
    ProgramState state;
};

// In either system of units: the results are the result columns' of that system (--batch
// --units), and in US units a calculated case's length and deflection are converted, a case
// not calculated keeping them as typed with their metric units.
TEST_F(PackageSummaryTest, EveryCaseInTheOrderOfTheFileWithTheFiguresOfBatch) {
    // The first case calculates, the second fails on its wall and the fourth on its length, so
    // both branches of the loop below run.
    const std::string rows = "2,Carbon Steel,TP316,STD,0,0,1,3,5,207,70,rack \xe9\n" // a Latin-1 name
                             "2,Carbon Steel,,XXX,0,0,1,3,5,207,70,\n"               // no such wall, no name
                             "3,Stainless Steel,TP316,STD,0,0,1,1.5,30,193,100,rack 3\n"
                             "2,Carbon Steel,,STD,0,0,1,3m,5,207,70,rack 4\n"; // not a number
    for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Us}) {
        SCOPED_TRACE(units == UnitSystem::Us ? "US" : "metric");
        const bool usUnits = units == UnitSystem::Us;
        const PackageSummary s = summary(rows, units);
        // Must stop the test on a mismatch, since rows 0 to 3 are indexed below.
        ASSERT_EQ(s.rows.size(), 4u);
        EXPECT_EQ(s.columns.size(), static_cast<std::size_t>(PackageColumn::Count));
        EXPECT_EQ(s.columns[static_cast<std::size_t>(PackageColumn::StressRatio)], "Stress Ratio (%)");
        EXPECT_EQ(s.columns[static_cast<std::size_t>(PackageColumn::BendingStress)],
                  usUnits ? "Stress (psi)" : "Stress (MPa)");
        EXPECT_EQ(s.columns[static_cast<std::size_t>(PackageColumn::MinimumLength)],
                  usUnits ? "Min. Length (ft)" : "Min. Length (m)");
        EXPECT_EQ(s.columns[static_cast<std::size_t>(PackageColumn::Length)], usUnits ? "Length (ft)" : "Length (m)");
        EXPECT_EQ(s.columns[static_cast<std::size_t>(PackageColumn::Deflection)],
                  usUnits ? "Deflection (in)" : "Deflection (mm)");

        // The expected side has its own parse, catalogue and state, so nothing that summary() left
        // behind can make the two agree.
        const CaseTable cases = casesFromCsv(Header + rows);
        CatalogueRead data(dir.catalogue());
        ProgramState batchState;
        // The Latin-1 byte e9 comes out as the UTF-8 pair c3 a9. The unnamed second case is called
        // by its row in the file: the header is row 1, the first case row 2, this one row 3.
        const std::vector<std::string> labels{"rack \xc3\xa9", "row 3", "rack 3", "rack 4"};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const PackageRow& row = s.rows[i];
            const TableRow expected = caseRow(batchState, data, cases.cases[i].entries);
            EXPECT_EQ(row.label, labels[i]);
            EXPECT_EQ(row.cells[static_cast<std::size_t>(PackageColumn::Case)], labels[i]);
            EXPECT_EQ(row.calculated, expected.calculated);
            EXPECT_EQ(row.error, expected.error);
            const auto cell = [&](PackageColumn c) { return row.cells[static_cast<std::size_t>(c)]; };
            const EntryTexts& typed = cases.cases[i].entries;
            if (!expected.calculated) {
                EXPECT_EQ(cell(PackageColumn::Verdict), "NOT CALCULATED");
                EXPECT_EQ(cell(PackageColumn::StressRatio), "");
                // The typed text is kept even when it is no number: "3m" stays "3m" in metric and
                // becomes "3m m" in US units.
                EXPECT_EQ(cell(PackageColumn::Length), typed.PipeLength + (usUnits ? " m" : ""));
                EXPECT_EQ(cell(PackageColumn::Deflection), typed.MaxDeflection + (usUnits ? " mm" : ""));
                continue;
            }
            // The fields --batch writes in these units.
            const auto field = [&](const char* key) {
                // Looked up by key, so the check does not depend on the order of the result
                // columns.
                return resultField(resultColumns(units)[resultColumnIndex(key)], expected.result, '.');
            };
            EXPECT_EQ(cell(PackageColumn::BendingStress), field("bending_stress"));
            EXPECT_EQ(cell(PackageColumn::StressRatio), field("stress_ratio"));
            EXPECT_EQ(cell(PackageColumn::MinimumLength), field("min_length"));
            EXPECT_EQ(cell(PackageColumn::Verdict), expected.result.overStress ? "OVER-STRESS" : "within");
            EXPECT_EQ(row.overStress, expected.result.overStress);
            // Metric repeats the typed text, "1.5" and not "1.500"; US units convert the
            // calculated value, held in metres.
            EXPECT_EQ(cell(PackageColumn::Length),
                      usUnits ? usFigure(us::feet, expected.result.results.L, '.') : typed.PipeLength);
            EXPECT_EQ(cell(PackageColumn::Deflection),
                      usUnits ? usFigure(us::inches, expected.result.results.delta, '.') : typed.MaxDeflection);
        }
        // Spelled out because the loop shows only that two routes agree, which they would also do
        // if both gave a wrong text.
        EXPECT_EQ(s.rows[1].error, "Error in input data.");
        EXPECT_EQ(s.rows[3].error, "'3m' is not a valid floating point value.");
        // The grade only where the grade rule looks it up.
        EXPECT_EQ(s.rows[0].cells[static_cast<std::size_t>(PackageColumn::Material)], "Carbon Steel");
        EXPECT_EQ(s.rows[2].cells[static_cast<std::size_t>(PackageColumn::Material)], "Stainless Steel TP316");
    }
    // The first case worked by hand: 3 m = 9.843 ft, 5 mm = 0.197 in.
    const PackageSummary us = summary(rows, UnitSystem::Us);
    // 3 / 0.3048 = 9.8425 and 5 / 25.4 = 0.19685, each rounded to three decimals.
    EXPECT_EQ(us.rows[0].cells[static_cast<std::size_t>(PackageColumn::Length)], "9.843");
    EXPECT_EQ(us.rows[0].cells[static_cast<std::size_t>(PackageColumn::Deflection)], "0.197");
}

TEST_F(PackageSummaryTest, TheVerdictInWordsAndFigures) {
    // With stress = 3 E δ OD / (2 L²): 3 x 207e9 x 0.005 x 0.0603 / (2 x 36) = 2.6 MPa, about 4 %
    // of the 70 allowed.
    const std::string within = "2,Carbon Steel,,STD,0,0,1,6,5,207,70,low\n";
    // The same formula with 30 mm over 1.5 m gives about 250 MPa, some 357 % of the allowable
    // stress.
    const std::string over = "2,Carbon Steel,,STD,0,0,1,1.5,30,207,70,high\n";
    // About 333 MPa in magnitude, some 476 %, with a negative sign from the deflection.
    const std::string pushed = "2,Carbon Steel,,STD,0,0,1,1.5,-40,207,70,\n"; // larger in magnitude
    const std::string failing = "2,Carbon Steel,,XXX,0,0,1,3,5,207,70,bad\n";
    // The last two numbers of a row are overStressed, then notCalculated; swapping them would
    // still compile.
    struct Case {
        std::string rows, headline, counts;
        std::size_t overStressed, notCalculated;
    };
    // The mixes fix the precedence of the headline: one over-stressed leg outranks legs not
    // calculated, and these outrank a pass. They also cover the wording for none, one and several
    // legs.
    for (const Case& c : std::vector<Case>{
             {within, "Within the allowable stress: the one leg.",
              "1 leg: 1 within the allowable stress, 0 over-stressed, 0 not calculated.", 0, 0},
             {within + within, "Within the allowable stress: all 2 legs.",
              "2 legs: 2 within the allowable stress, 0 over-stressed, 0 not calculated.", 0, 0},
             {within + failing,
              "NOT COMPLETE: 1 of 2 legs not calculated; every leg calculated is within the allowable stress.",
              "2 legs: 1 within the allowable stress, 0 over-stressed, 1 not calculated.", 0, 1},
             {over + failing + within, "OVER-STRESS: 1 of 3 legs is over-stressed.",
              "3 legs: 1 within the allowable stress, 1 over-stressed, 1 not calculated.", 1, 1},
             {over + pushed + within + failing, "OVER-STRESS: 2 of 4 legs are over-stressed.",
              "4 legs: 1 within the allowable stress, 2 over-stressed, 1 not calculated.", 2, 1},
             {"", "No legs: the file lists no case.",
              "0 legs: 0 within the allowable stress, 0 over-stressed, 0 not calculated.", 0, 0},
         }) {
        SCOPED_TRACE(c.rows);
        const PackageSummary s = summary(c.rows);
        EXPECT_EQ(s.headline, c.headline);
        EXPECT_EQ(s.counts, c.counts);
        EXPECT_EQ(s.overStressed, c.overStressed);
        EXPECT_EQ(s.notCalculated, c.notCalculated);
    }
    // The largest stress ratio in magnitude, with its case: by its name and row, or its row.
    const PackageSummary s = summary(within + over + pushed + failing);
    // The pushed case is third, so its row in the file is 4. At about -476 % it must win over +357
    // %, which a signed comparison would pick instead. It has no name, so the text gives the row
    // alone.
    const std::string ratio = s.rows[2].cells[static_cast<std::size_t>(PackageColumn::StressRatio)];
    ASSERT_EQ(ratio.front(), '-');
    EXPECT_EQ(s.largest, "Largest stress ratio: " + ratio + " %, leg row 4.");
    const PackageSummary named = summary(within + over);
    EXPECT_EQ(named.largest,
              "Largest stress ratio: " + named.rows[1].cells[static_cast<std::size_t>(PackageColumn::StressRatio)] +
                  " %, leg \"high\" (row 3).");
    EXPECT_EQ(summary(failing).largest, "No leg was calculated.");
}

} // namespace
