// SPDX-License-Identifier: GPL-3.0-or-later
// tavrin-report --table and --batch with --units: the US tables carry their own column names and
// the 4" SCH 10S TP316 case's figures as worked by hand in US units (tests/calculation/
// test_units.cpp); --units=metric is today's output byte for byte.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportRun.h"
#include "cli/ReportCommand.h"
#include "runtime/Csv.h"
#include "runtime/InputFile.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

class UnitsOptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile(
            {{"4", "114.3", "6.02", "16.08", "-", "STD", "40S"}, {"4", "114.3", "3.05", "8.37", "-", "", "10S"}});
        writeAlloyFile({{"TP316", "1.66"}});
        entries = {"4", "Stainless Steel", "TP316", "SCH 10S", "50", "0.1", "1", "3", "10", "193", "100"};
        std::ofstream cases(dir.file("cases.csv"), std::ios::binary);
        cases << "case,size,material,grade,wall,insulation_thickness_mm,insulation_density,fluid_density,"
                 "pipe_length_m,max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa\n"
                 "four,4,Stainless Steel,TP316,SCH 10S,50,0.1,1,3,10,193,100\n"
                 "none,4,Stainless Steel,TP316,SCH 99,50,0.1,1,3,10,193,100\n";
    }
    CommandRun run(const std::vector<std::string>& args) { return runCommand(args, settingsFileText(entries)); }
    // The field of `column` in the row whose `key` field is `value`.
    static std::string field(const std::string& csv, const std::string& key, const std::string& value,
                             const std::string& column) {
        const auto rows = parseCsv(csv);
        const auto& header = rows.at(0).fields;
        const auto at = [&header](const std::string& name) {
            const auto i = std::find(header.begin(), header.end(), name);
            EXPECT_NE(i, header.end()) << name;
            return static_cast<std::size_t>(i - header.begin());
        };
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (rows[r].fields.at(at(key)) == value) return rows[r].fields.at(at(column));
        ADD_FAILURE() << "no row with " << key << " " << value;
        return {};
    }
    ScratchDir dir;
    EntryTexts entries;
};

// The hand-worked figures of the case in US units (in, lb, lbf, ft·lbf, psi, ft).
const std::vector<std::pair<std::string, std::string>> HandWorked = {
    {"outside_diameter_in", "4.500"},
    {"wall_thickness_in", "0.120"},
    {"total_weight_lb", "141.420"},
    {"deflection_force_lbf", "79.564"},
    {"deflection_moment_ftlbf", "783.106"},
    {"bending_stress_psi", "5332.530"},
    {"stress_ratio_percent", "36.767"},
    {"over_stress", "no"},
    {"min_length_ft", "5.968"},
};

TEST_F(UnitsOptionTest, UsTableHasItsOwnNamesAndTheHandWorkedFigures) {
    const CommandRun table = run({"--table", "--units=us", "-"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.substr(0, table.out.find('\n')),
              "size,wall,material,grade,insulation_thickness_mm,insulation_density,fluid_density,pipe_length_m,"
              "max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa,outside_diameter_in,wall_thickness_in,"
              "total_weight_lb,deflection_force_lbf,deflection_moment_ftlbf,bending_stress_psi,stress_ratio_percent,"
              "over_stress,min_length_ft,error");
    for (const auto& [column, figure] : HandWorked) {
        SCOPED_TRACE(column);
        EXPECT_EQ(field(table.out, "wall", "SCH 10S", column), figure);
    }
    // The entries stay as typed.
    EXPECT_EQ(field(table.out, "wall", "SCH 10S", "pipe_length_m"), "3");
    EXPECT_EQ(field(table.out, "wall", "SCH 10S", "elastic_modulus_gpa"), "193");
    // Another wall of the table: its own figures, the same stress (it does not depend on the wall).
    EXPECT_EQ(field(table.out, "wall", "STD", "bending_stress_psi"), "5332.530");
    EXPECT_NE(field(table.out, "wall", "STD", "total_weight_lb"), "141.420");
}

TEST_F(UnitsOptionTest, UsBatchHasItsOwnNamesAndTheHandWorkedFigures) {
    const CommandRun batch = run({"--batch=cases.csv", "--units", "us"});
    EXPECT_EQ(batch.status, 1) << "the second case fails";
    EXPECT_EQ(batch.out.substr(0, batch.out.find('\n')),
              "case,size,wall,material,grade,insulation_thickness_mm,insulation_density,fluid_density,pipe_length_m,"
              "max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa,outside_diameter_in,wall_thickness_in,"
              "total_weight_lb,deflection_force_lbf,deflection_moment_ftlbf,bending_stress_psi,stress_ratio_percent,"
              "over_stress,min_length_ft,error");
    for (const auto& [column, figure] : HandWorked) {
        SCOPED_TRACE(column);
        EXPECT_EQ(field(batch.out, "case", "four", column), figure);
    }
    EXPECT_EQ(field(batch.out, "case", "none", "bending_stress_psi"), "");
    EXPECT_EQ(field(batch.out, "case", "none", "error"), "Error in input data.");
}

// Without --units and with --units=metric the output is the same, byte for byte, with the
// report's units in the names; --units=us changes only the result columns.
TEST_F(UnitsOptionTest, MetricIsTheDefaultByteForByte) {
    for (const std::vector<std::string>& mode : {std::vector<std::string>{"--table", "-"}, {"--batch=cases.csv"}}) {
        SCOPED_TRACE(mode[0]);
        std::vector<std::string> metric = mode;
        metric.push_back("--units=metric");
        const CommandRun plain = run(mode), explicitMetric = run(metric);
        EXPECT_EQ(explicitMetric.out, plain.out);
        EXPECT_EQ(explicitMetric.status, plain.status);
        EXPECT_NE(plain.out.find("bending_stress_mpa"), std::string::npos);
        EXPECT_EQ(plain.out.find("_psi"), std::string::npos);
    }
    const CommandRun metric = run({"--table", "-"});
    EXPECT_EQ(field(metric.out, "wall", "SCH 10S", "bending_stress_mpa"), "36.767");
    EXPECT_EQ(field(metric.out, "wall", "SCH 10S", "outside_diameter_mm"), "114.300");
}

} // namespace
