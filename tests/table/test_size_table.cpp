// SPDX-License-Identifier: GPL-3.0-or-later
// The all-sizes table as data: which rows, what each holds, the minimum length, and the CSV
// record of a row. (tests/cli runs the same table through tavrin-report.)

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/Calculation.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "table/SizeTable.h"
#include "table/TableCsv.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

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
        entries.MaxDeflection = "2";
        entries.PipeLength = "1.5";
    }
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
    EXPECT_EQ(pairs, (std::vector<std::string>{"1/2|STD", "1/2|XS", "1/2|SCH 40", "1/2|SCH 80", "1/2|2.77", "1/2|3.73",
                                               "2|STD", "2|SCH 40", "2|3.91"}));
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.size + " " + row.wall);
        EntryTexts pair = entries;
        pair.NominalSize = row.size;
        pair.WallDesignation = row.wall;
        ProgramState single;
        RecordingSink messages;
        std::string error;
        try {
            ASSERT_TRUE(Calculate(single, dir.catalogue(), pair, false, messages));
        } catch (const RunTimeError& e) {
            error = errorBoxText(e.what());
        }
        EXPECT_EQ(row.error, error);
        EXPECT_EQ(row.calculated, error.empty());
        if (!row.calculated) continue;
        const ReportNumbers n = reportNumbers(single.results);
        EXPECT_EQ(row.numbers.totalWeight, n.totalWeight);
        EXPECT_EQ(row.numbers.stressMPa, n.stressMPa);
        EXPECT_EQ(row.numbers.ratioPercent, n.ratioPercent);
        EXPECT_EQ(row.overStress, isOverStress(single.results));
        EXPECT_EQ(row.minimumLength, minimumLength(single.results));
    }
    EXPECT_EQ(rows[1].error, "'x' is not a valid floating point value.");
}

TEST_F(SizeTableTest, MessagesOfAPairStayInItsRow) {
    entries.Material = StainlessSteel;
    entries.Grade = "TP999";
    const std::vector<TableRow> rows = table();
    ASSERT_EQ(rows.size(), 3u); // STD, SCH 40S, 5.49
    for (const TableRow& row : rows) EXPECT_EQ(row.error, "Error in input data.");
    EXPECT_TRUE(sink.messages.empty());

    entries.Material = "carbon steel";
    EXPECT_FALSE(allSizesTable(state, dir.catalogue(), entries, sink));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Error #2."});
}

TEST_F(SizeTableTest, SizeWhoseWallListFailsKeepsOneRow) {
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

// A table reads each data file once, when it first needs it: a catalogue removed while the rows
// are handed over changes none of them, and a data file that cannot be read ends the table at
// the first row that needs it.
TEST_F(SizeTableTest, RowsComeFromOneReadAndAnUnreadableFileEndsTheTable) {
    std::vector<std::string> seen;
    CatalogueRead data(dir.catalogue());
    tableRows(state, data, entries, {"1/2", "2"}, [&](const TableRow& row) {
        seen.push_back(row.wall);
        if (seen.size() == 2) std::remove(dir.file(PipeDataFileName).c_str());
    });
    EXPECT_EQ(seen,
              (std::vector<std::string>{"STD", "XS", "SCH 40", "SCH 80", "2.77", "3.73", "STD", "SCH 40", "3.91"}));

    CatalogueRead missingPipes(dir.catalogue());
    seen.clear();
    EXPECT_THROW(tableRows(state, missingPipes, entries, {"2"}, [&](const TableRow& row) { seen.push_back(row.wall); }),
                 InOutError);
    EXPECT_TRUE(seen.empty());

    writePipeFile({{"3", "88.9", "5.49", "11.29", "-", "STD", "40S"}});
    std::remove(dir.file(AlloyDataFileName).c_str());
    entries.Material = StainlessSteel;
    CatalogueRead missingGrades(dir.catalogue());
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
        const Extended L = minimumLength(r);
        const Extended stress = 3 * r.E * std::fabs(delta) * r.OD / (2 * L * L);
        EXPECT_NEAR(static_cast<double>(stress / r.sigmaA), 1.0, 1e-15) << static_cast<double>(delta);
    }
    r.delta = 0;
    EXPECT_EQ(minimumLength(r), 0);
    r.delta = 0.002L;
    r.E = -207e9L; // a negative modulus has no length
    EXPECT_THROW(minimumLength(r), MathError);
    r.E = 207e9L;
    r.sigmaA = 0;
    EXPECT_THROW(minimumLength(r), MathError);
}

TEST(TableCsvRecord, NumbersWithPointAndThreeDecimalsFailedRowsWithTheErrorOnly) {
    TableRow row;
    row.size = "1 1/2";
    row.wall = "3,68"; // written with a comma separator: quoted
    row.calculated = true;
    row.numbers.outsideDiameterMm = 48.3L;
    row.numbers.wallThicknessMm = 3.68L;
    row.numbers.totalWeight = 4.0555L;
    row.numbers.ratioPercent = 100;
    row.overStress = true;
    row.minimumLength = 1.23449L;
    row.entries = defaultEntries("1 1/2", "", '.');
    row.entries.WallDesignation = row.wall;
    EXPECT_EQ(tableCsvRecord(row), "1 1/2,\"3,68\",Carbon Steel,,0,0.1,1,1,0,207,70,"
                                   "48.300,3.680,4.056,0.000,0.000,0.000,100.000,yes,1.234,\n");

    TableRow failed;
    failed.size = "2";
    failed.wall = "STD";
    failed.numbers.totalWeight = 1; // not written: the row was not calculated
    failed.error = "'x' is not a valid floating point value.";
    EXPECT_EQ(tableCsvRecord(failed), "2,STD,,,,,,,,,,,,,,,,,,,'x' is not a valid floating point value.\n");
}

} // namespace
