// SPDX-License-Identifier: GPL-3.0-or-later
// tavrin-report --table and --explain.

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "ReportRun.h"
#include "cli/ReportCommand.h"
#include "runtime/Csv.h"
#include "runtime/InputFile.h"
#include "runtime/Number.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "table/TableCsv.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// The number at the end of a report line ("label = 12.345" or "label : 12.345 mm").
std::string reportValue(const std::string& line) {
    // Cuts after the first "=" or ":" and reads one word, which skips the padding and drops a
    // unit: "label : 12.345 mm" gives "12.345". With neither sign in the line, npos + 1 wraps to 0
    // and the first word of the line comes back.
    std::istringstream s(line.substr(line.find_first_of("=:") + 1));
    std::string value;
    s >> value;
    return value;
}

// Where a column of the table stands.
std::size_t column(const std::string& name) {
    const auto columns = tableCsvColumns();
    // A name that is not in the list gives the number of columns, one past the last valid index,
    // and no error.
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
}
// Looked up by name once, before main runs, so the tests do not depend on fixed positions. OD to
// MinLength is also used as a range: the check of failed rows walks through the columns between
// them.
const std::size_t OD = column("outside_diameter_mm"), WT = column("wall_thickness_mm"),
                  Weight = column("total_weight_kgf"), Force = column("deflection_force_kgf"),
                  Moment = column("deflection_moment_kgfm"), Stress = column("bending_stress_mpa"),
                  Ratio = column("stress_ratio_percent"), Over = column("over_stress"),
                  MinLength = column("min_length_m"), Error = column("error");

// The catalogue mixes records that calculate with records that fail in different ways, so one
// table run covers both. Size 2 is written before 1/2, which lets the tests see that the table
// sorts its sizes.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile({
            {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
            {"2", "60.3", "5.54", "7.48", "-", "XS", "80"},
            {"1/2", "21.3", "2.77", "1.27", "-", "STD", "40"},
            {"1/2", "21.3", "0", "1", "-", "", "160"},         // no wall: the stress is 0 / 0
            {"1/2", "21.3", "3.73", "x", "-", "XS", "80"},     // a unit weight that is no number
            {"3", "88.9", "5.49", "11.29", "-", "STD", "40S"}, // stainless only
        });
        writeAlloyFile({{"TP304", "1.02"}});
        entries = defaultEntries("2", "TP304", '.');
        entries.MaxDeflection = "2";
        // At length 1 the force and the moment print the same number (17.513 each for a deflection
        // of 1). A length of 1.5 sets them apart, so swapped columns would show.
        entries.PipeLength = "1.5";
    }
    ScratchDir dir;
    EntryTexts entries;
};

TEST_F(TableTest, EveryRowEqualsTheSingleReportOfItsPair) {
    CommandRun table = runWithEntries({"--table"}, entries);
    ASSERT_EQ(table.status, 0) << table.err;
    auto rows = parseCsv(table.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(lines(table.out)[0], TableCsvHeader);
    // Carbon-steel sizes in size order, each with its whole wall list: identifications,
    // schedules, then the wall thicknesses ascending.
    std::vector<std::string> pairs;
    for (std::size_t i = 1; i < rows.size(); ++i) pairs.push_back(rows[i].fields[0] + "|" + rows[i].fields[1]);
    EXPECT_EQ(pairs, (std::vector<std::string>{"1/2|STD", "1/2|XS", "1/2|SCH 40", "1/2|SCH 80", "1/2|SCH 160", "1/2|0",
                                               "1/2|2.77", "1/2|3.73", "2|STD", "2|XS", "2|SCH 40", "2|SCH 80",
                                               "2|3.91", "2|5.54"}));

    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& f = rows[i].fields;
        ASSERT_EQ(f.size(), tableCsvColumns().size());
        SCOPED_TRACE(f[0] + " " + f[1]);
        // Only the size and the wall change, and the wall is given just as the table names it, so
        // an identification, a schedule and a plain thickness all have to be accepted by the
        // single report too.
        EntryTexts single = entries;
        single.NominalSize = f[0];
        single.WallDesignation = f[1];
        CommandRun report = runWithEntries({}, single);
        // A failed pair must carry the same message as its single report and no partial results.
        // That report has no lines to compare, so the loop moves on to the next row.
        if (!f[Error].empty()) {
            EXPECT_EQ(report.err, "tavrin-report: " + f[Error] + "\n");
            for (std::size_t c = OD; c <= MinLength; ++c) EXPECT_EQ(f[c], "") << "column " << c;
            continue;
        }
        ASSERT_EQ(report.status, 0) << report.err;
        auto r = lines(report.out);
        EXPECT_EQ(f[OD], reportValue(r[18]));
        // Compared as numbers because the two outputs may print the thickness with a different
        // count of decimals; the other columns must match as text.
        EXPECT_EQ(std::stold(f[WT]), std::stold(reportValue(r[17])));
        EXPECT_EQ(f[Weight], reportValue(r[0]));
        EXPECT_EQ(f[Force], reportValue(r[6]));
        EXPECT_EQ(f[Moment], reportValue(r[7]));
        EXPECT_EQ(f[Stress], reportValue(r[8]));
        EXPECT_EQ(f[Ratio], reportValue(r[9]));
        // The limit itself counts as over-stress. The deflection is positive here, so the ratio
        // needs no absolute value.
        EXPECT_EQ(f[Over], std::stold(f[Ratio]) >= 100 ? "yes" : "no");
    }
}

TEST_F(TableTest, FailingPairsKeepTheirRowsWithTheMessage) {
    auto rows = parseCsv(runWithEntries({"--table"}, entries).out);
    std::map<std::string, std::string> errors;
    for (std::size_t i = 1; i < rows.size(); ++i)
        errors[rows[i].fields[0] + "|" + rows[i].fields[1]] = rows[i].fields[Error];
    // A wall of 0 leaves 0 / 0, which has its own message, different from the one for dividing
    // another number by zero. The record is reached both by its schedule and by its thickness "0",
    // and both rows must say the same.
    EXPECT_EQ(errors["1/2|SCH 160"], "Invalid floating point operation.");
    // The identification XS and the schedule 80 name the same record, whose unit weight "x" cannot
    // be converted.
    EXPECT_EQ(errors["1/2|XS"], "'x' is not a valid floating point value.");
    EXPECT_EQ(errors["1/2|SCH 80"], "'x' is not a valid floating point value.");
    EXPECT_EQ(errors["1/2|0"], "Invalid floating point operation.");
    EXPECT_EQ(errors["2|STD"], "");

    // A grade the alloy file lacks fails every pair, each keeping its row.
    entries.Material = "Stainless Steel";
    // With stainless steel the first row is size 3, whose record has the schedule 40S. The entries
    // still fill their columns, the result columns stay empty, the message comes last, and the run
    // itself ends with status 0.
    entries.Grade = "TP999";
    CommandRun stainless = runWithEntries({"--table"}, entries);
    EXPECT_EQ(stainless.status, 0);
    EXPECT_EQ(lines(stainless.out).at(1),
              "3,STD,Stainless Steel,TP999,0,0.1,1,1.5,2,207,70,,,,,,,,,,Error in input data.");
}

TEST_F(TableTest, MinimumLengthBringsTheStressRatioToOneHundred) {
    // A larger deflection needs a longer pipe, so rounding the length to a millimetre matters less
    // when it is fed back.
    entries.MaxDeflection = "25";
    auto rows = parseCsv(runWithEntries({"--table"}, entries).out);
    int checked = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& f = rows[i].fields;
        if (!f[Error].empty()) continue;
        EntryTexts atMinimum = entries;
        atMinimum.NominalSize = f[0];
        atMinimum.WallDesignation = f[1];
        // Feeds the printed minimum length back in as the pipe length, so the single report checks
        // the table's own result.
        atMinimum.PipeLength = f[MinLength];
        auto r = lines(runWithEntries({}, atMinimum).out);
        ASSERT_EQ(r.size(), 27u);
        // The length is printed to a millimetre, so the ratio is 100 to about 2 x 0.0005 / L.
        const long double length = std::stold(f[MinLength]);
        // The ratio goes with 1 / L², so a small relative error in the length counts twice. 2|STD
        // needs about 2.586 at this deflection, which allows 100 × 2 × 0.0006 / 2.586, or about
        // 0.046, on either side of 100.
        EXPECT_NEAR(std::stold(reportValue(r[9])), 100.0L, 100 * 2 * 0.0006 / length) << f[0] << " " << f[1];
        ++checked;
    }
    // Failed rows are skipped above, so this makes sure that enough rows were really compared.
    EXPECT_GE(checked, 5);

    entries.MaxDeflection = "0";
    rows = parseCsv(runWithEntries({"--table"}, entries).out);
    // No deflection means no stress, and the minimum length is then a printed zero, not an empty
    // column or an error.
    EXPECT_EQ(rows.at(1).fields[MinLength], "0.000");
}

TEST_F(TableTest, RunEndingMessages) {
    // An unknown material leaves no sizes to list, so the whole run ends without even a header. An
    // unknown grade, by contrast, fails row by row.
    entries.Material = "carbon steel";
    CommandRun wrongMaterial = runWithEntries({"--table"}, entries);
    EXPECT_EQ(wrongMaterial.status, 1);
    EXPECT_EQ(wrongMaterial.out, "");
    EXPECT_EQ(wrongMaterial.err, "tavrin-report: Error #2.\n");

    std::remove(dir.file("PipeData 01.dbs").c_str());
    // Uses fresh default entries because the fixture's still hold the wrong material, which has a
    // message of its own.
    CommandRun noCatalogue = runWithEntries({"--table"}, defaultEntries("2", "", '.'));
    EXPECT_EQ(noCatalogue.status, 1);
    EXPECT_EQ(noCatalogue.err, "tavrin-report: " + dir.file("PipeData 01.dbs") + ": File not found.\n");
}

TEST_F(TableTest, EachSizeAndWallOnceWithTheCaseInputs) {
    // Every record twice, and a thickness that two records of a size share.
    writePipeFile({
        {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
        {"2", "60.3", "3.91", "5.44", "-", "", "30"},
        {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
        {"2", "60.3", "3.91", "5.44", "-", "", "30"},
    });
    CommandRun table = runWithEntries({"--table"}, entries);
    ASSERT_EQ(table.status, 0) << table.err;
    const auto rows = parseCsv(table.out);
    std::vector<std::string> pairs;
    for (std::size_t i = 1; i < rows.size(); ++i) pairs.push_back(rows[i].fields[0] + "|" + rows[i].fields[1]);
    // Four records give four rows: STD once although two records have it, no row for the empty
    // identification, the schedules in ascending order although 40 is written first, and 3.91 once
    // although all four share it.
    EXPECT_EQ(pairs, (std::vector<std::string>{"2|STD", "2|SCH 30", "2|SCH 40", "2|3.91"}));
    const auto& first = rows.at(1).fields;
    // Goes through the entries by their member pointers and expects each text unchanged in its own
    // column. Size and wall are left out because the table sets them for each row.
    for (const Entry& entry : Entries) {
        if (entry.field == &EntryTexts::NominalSize || entry.field == &EntryTexts::WallDesignation) continue;
        EXPECT_EQ(first.at(column(entryColumn(entry))), entries.*entry.field) << entryColumn(entry);
    }
    // Ties one column to a fixed position, since the lookups by name would follow any change of
    // order.
    EXPECT_EQ(column("pipe_length_m"), 7u);
}

TEST_F(TableTest, AnEntryNumberThatDoesNotConvertEndsTheRunWithItsMessage) {
    // The separator of this run is a point, so "1,5" does not convert.
    entries.FluidDensity = "1,5";
    entries.ElasticModulus = "x"; // converted after the fluid density: not the one reported
    CommandRun table = runWithEntries({"--table"}, entries);
    EXPECT_EQ(table.status, 1);
    // A bad entry would fail all rows alike, so it ends the run before the header is printed; a
    // bad number in the catalogue fails only the rows of its record.
    EXPECT_EQ(table.out, "");
    EXPECT_EQ(table.err, "tavrin-report: '1,5' is not a valid floating point value.\n");
    // The report of the same entries says the same.
    EXPECT_EQ(runWithEntries({}, entries).err, table.err);
}

TEST_F(TableTest, OverStressRowsAreRedOnlyWithColour) {
    // Large enough to pass the limit: 2|STD has 26.747 % at deflection 1 and length 1, so here it
    // has 26.747 × 100 / 1.5², about 1189 %.
    entries.MaxDeflection = "100";
    const std::string input = settingsFileText(entries);
    std::ostringstream out, err;
    ASSERT_EQ(cli::runReportCommand({"-C", dir.path(), "--table", "--color=always", "-"}, textFetch(input), out, err,
                                    false, '.'),
              0);
    int red = 0;
    for (const auto& line : lines(out.str())) {
        // Failed pairs have an empty over-stress column, so they belong with the header among the
        // lines that must hold no colour code.
        if (line.find(",yes,") != std::string::npos) {
            EXPECT_EQ(line.rfind("\x1b[31m", 0), 0u) << line;
            ++red;
        } else {
            EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        }
    }
    EXPECT_GT(red, 0);
}

TEST_F(TableTest, ExplainKeepsTheReportAndShowsEveryStepInOrder) {
    CommandRun plain = runWithEntries({}, entries);
    CommandRun explained = runWithEntries({"--explain"}, entries);
    ASSERT_EQ(explained.status, 0);
    // The report must come first and unchanged, byte for byte; the steps are only added after it.
    ASSERT_EQ(explained.out.substr(0, plain.out.size()), plain.out);
    auto steps = lines(explained.out.substr(plain.out.size()));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0], "");
    std::vector<std::string> symbols;
    // The symbol is the text before the first blank, which comes just before the unit in brackets.
    for (std::size_t i = 1; i < steps.size(); ++i) symbols.push_back(steps[i].substr(0, steps[i].find(' ')));
    const std::vector<std::string> calculationOrder = {"OD", "WT", "ID", "I",  "Z",  "w",  "t",  "ρf",
                                                       "ρi", "L",  "δ",  "σa", "E",  "p",  "F",  "M",
                                                       "σ",  "r",  "Wp", "Wf", "Wi", "Wj", "Wj", "Wt"};
    // Also keeps the iterator range below inside the list. Steps after Wt are allowed and not
    // compared. Wj stands twice in the order because two steps store to the same symbol.
    ASSERT_GE(symbols.size(), calculationOrder.size());
    EXPECT_EQ(std::vector<std::string>(symbols.begin(), symbols.begin() + calculationOrder.size()), calculationOrder);
}

TEST_F(TableTest, ExplainedStepCanBeRedoneFromItsPrintedNumbers) {
    CommandRun explained = runWithEntries({"--explain"}, entries);
    std::string forceLine;
    for (const auto& line : lines(explained.out))
        if (line.rfind("F [N] ", 0) == 0) forceLine = line;
    ASSERT_FALSE(forceLine.empty());
    // "F [N] ...: F = (((E × 3) × I) × δ) ÷ ((L × L) × L) = (((e × 3) × i) × d) ÷ ((l × l) × l) = f"
    std::vector<long double> numbers;
    // The first " = " follows the symbol and the second follows the formula, so the text kept
    // starts at the numbers and still includes the result.
    const std::string numeric = forceLine.substr(forceLine.find(" = ", forceLine.find(" = ") + 3) + 3);
    for (std::size_t pos = 0; pos < numeric.size();) {
        std::size_t end = numeric.find_first_of(" ()", pos);
        const std::string token = numeric.substr(pos, end - pos);
        // Printed values have an exponent and the literal 3 has none, so looking for "E" keeps the
        // values and drops the literal, the operators and the empty pieces between neighbouring
        // separators.
        if (token.find('E') != std::string::npos) numbers.push_back(std::stold(token));
        // Must come before the step forward: npos + 1 would wrap to 0 and start the line again.
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    ASSERT_EQ(numbers.size(), 7u) << forceLine; // E, I, δ, L, L, L, result
    const long double E = numbers[0], I = numbers[1], d = numbers[2], L = numbers[3], F = numbers[6];
    // The tolerance is relative to the result, because each printed value has been rounded to six
    // digits.
    EXPECT_NEAR(E * 3 * I * d / (L * L * L), F, F * 1e-5);
    // And the step agrees with the report: F in newtons over 9.81 is the printed force in kgf.
    EXPECT_NEAR(F / 9.81L, std::stold(reportValue(lines(explained.out)[6])), 0.001);
}

} // namespace
