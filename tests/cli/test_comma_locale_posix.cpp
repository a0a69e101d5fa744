// SPDX-License-Identifier: GPL-3.0-or-later
// tavrin-report itself, run as a user of a POSIX comma locale (made with localedef) runs it, on the sample catalogue
// (whose numbers are written with "."): the catalogue reads, the report writes commas, and what the user types keeps
// the one number rule.

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/CommaLocale.h"
#include "support/Fixtures.h"

using namespace tavrin::testing;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

class CommaLocaleReport : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            comma.emplace();
        } catch (const std::runtime_error& e) {
            FAIL() << e.what();
        }
    }

    // Runs tavrin-report in the sample catalogue's folder with the given entry lines (if any)
    // as its ENTRIES file.
    Outcome report(const std::string& arguments, const std::vector<std::string>& entries = {}) {
        std::string text;
        for (const std::string& line : entries) text += line + "\r\n";
        writeFile("case.ini", text);
        const std::string command = "cd '" TAVRIN_SAMPLE_CATALOGUE "' && '" TAVRIN_REPORT_PROGRAM "' " + arguments +
                                    " >'" + scratch.path() + "/out' 2>'" + scratch.path() + "/err'";
        Outcome run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile("out");
        run.err = readFile("err");
        return run;
    }
    std::string entriesFile() const { return "'" + scratch.path() + "/case.ini'"; }

    ScratchDir scratch;
    std::optional<CommaLocale> comma;
};

// The entries as the window would save them in this locale: "0,1" from the defaults.
const std::vector<std::string> Nps2 = {"2", "Carbon Steel", "TP304", "STD", "0", "0,1", "1", "3", "5", "207", "70"};

} // namespace

TEST_F(CommaLocaleReport, ReportOnTheSampleCatalogueWritesCommas) {
    const Outcome run = report(entriesFile(), Nps2);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.status, 0);
    const auto shown = lines(run.out);
    ASSERT_EQ(shown.size(), 27u);
    EXPECT_EQ(shown[0].rfind("Total Weigth of pipe [Kgf]   = ", 0), 0u) << shown[0];
    int numbers = 0;
    for (const std::string& line : shown) {
        const std::size_t at = line.find("= ");
        if (at == std::string::npos) continue;
        const std::string number = line.substr(at + 2);
        EXPECT_NE(number.find(','), std::string::npos) << line;
        EXPECT_EQ(number.find('.'), std::string::npos) << line;
        ++numbers;
    }
    EXPECT_EQ(numbers, 8);
}

TEST_F(CommaLocaleReport, ListModesAndTableRead) {
    const Outcome sizes = report("--sizes 'Carbon Steel'");
    EXPECT_EQ(sizes.status, 0);
    EXPECT_EQ(sizes.err, "");
    EXPECT_EQ(lines(sizes.out).front(), "1/8");

    // Sorting the wall thicknesses reads them as numbers.
    const Outcome walls = report("--walls 2");
    EXPECT_EQ(walls.status, 0);
    EXPECT_EQ(walls.err, "");
    EXPECT_GT(lines(walls.out).size(), 5u);

    // Every row computes: no row carries a message in its last column.
    const Outcome table = report("--table " + entriesFile(), Nps2);
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.err, "");
    const auto rows = lines(table.out);
    ASSERT_GT(rows.size(), 100u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].back(), ',') << rows[i];
}

TEST_F(CommaLocaleReport, TypedEntriesKeepTheUsersSeparator) {
    std::vector<std::string> entries = Nps2;
    entries[5] = "0.1";
    const Outcome run = report(entriesFile(), entries);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavrin-report: '0.1' is not a valid floating point value.\n");
    EXPECT_EQ(run.out, "");
}
