// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's CSV conversion: CSV <-> records, build and dump of the shipped catalogue.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogcsv/CatalogueCsv.h"
#include "data/VarConst.h"
#include "runtime/Csv.h"
#include "support/Fixtures.h"

namespace fs = std::filesystem;
using namespace tavrin;
namespace fx = tavrin::testing;
using tavrin::testing::ScratchDir;

namespace {

// The shipped CSV sources (the build passes the source tree's place).
const fs::path CatalogueDir = fs::path(TAVRIN_SOURCE_DIR) / "catalogue";

// Reduces parsed rows to their fields, so that comparing two texts looks at the content and
// ignores the rest of what a CsvRow holds. The header row stays in as the first element.
std::vector<std::vector<std::string>> fieldsOf(const std::vector<CsvRow>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) out.push_back(row.fields);
    return out;
}

// Compares the whole memory of the two records, so the unused bytes after a short text count as
// well as the visible values. This suits flat records; a type with pointers or padding could
// differ here while being equal in value.
template <typename Record>
bool sameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

} // namespace

// The conversion has to keep numbers as they were typed: "1E2", " 0.5 " and "1." would all come
// back changed if they were parsed and formatted again.
TEST(CatalogueCsv, RecordsSurviveTheTripThroughCsvByteForByte) {
    // These rows sit on the edges of the fields: an empty nps, one of exactly 10 characters (11
    // are refused in a later test), a text with a comma and quotes, and "80S " whose last blank
    // must not be trimmed.
    std::vector<PipeRecord> pipes = {
        fx::makePipe({"1 1/2", "48.3", "3.68", "4.05", "-", "STD", "40"}),
        fx::makePipe({"", "1E2", " 0.5 ", "-1", "5L, \"B\"", "", "40s"}),
        fx::makePipe({"0123456789", "1234567890", "1.", ".5", "", "xxs", "80S "}),
    };
    // The fixture takes the name, weight and spare text, while the CSV columns run spare_text,
    // grade_name, weight_percent, so mixed-up columns show here. A name of 41 characters is the
    // longest accepted. The thirty commas would split into extra columns if the field were not
    // quoted, and the lone \xe9 byte is not valid UTF-8, so bytes have to pass through untouched.
    std::vector<AlloyRecord> alloys = {
        fx::makeAlloy({"TP304", "1.02", "density 7.93 g/cm3"}),
        fx::makeAlloy({std::string(41, 'G'), "-0.64", std::string(30, ',')}),
        fx::makeAlloy({"line\nbreak \xe9", "+2e0", ""}),
    };
    // The text comes from the first argument; the second is a name, and the test creates no such
    // file.
    const auto pipesBack = pipesFromCsv(pipesToCsv(pipes), "p.csv");
    const auto alloysBack = alloysFromCsv(alloysToCsv(alloys), "g.csv");
    // A wrong count must stop the test here, because the loops below index the returned vectors by
    // the size of the originals.
    ASSERT_EQ(pipesBack.size(), pipes.size());
    ASSERT_EQ(alloysBack.size(), alloys.size());
    for (std::size_t i = 0; i < pipes.size(); ++i) EXPECT_TRUE(sameBytes(pipesBack[i], pipes[i])) << i;
    for (std::size_t i = 0; i < alloys.size(); ++i) EXPECT_TRUE(sameBytes(alloysBack[i], alloys[i])) << i;
}

// The build drops the header and stores bare records, so the dump has to supply the header again
// as well as the rows. A source edited by hand into a form that dump would write differently, such
// as needless quotes, fails the text comparison.
TEST(CatalogueCsv, BuildThenDumpOfTheShippedCatalogueGivesBackTheSameRows) {
    const fs::path pipesCsv = CatalogueDir / "pipes.csv";
    const fs::path gradesCsv = CatalogueDir / "grades.csv";
    const std::string pipesText = fx::readFile(pipesCsv.string());
    const std::string gradesText = fx::readFile(gradesCsv.string());

    ScratchDir dir;
    // The test does not create "out", so the build has to make the folder itself.
    buildCatalogue(pipesCsv.string(), gradesCsv.string(), dir.file("out"));
    const std::string pipeFile = dir.file("out/PipeData 01.dbs");
    const std::string alloyFile = dir.file("out/SSMaterialData 01.dbs");

    const auto sourcePipes = parseCsv(pipesText);
    const auto sourceGrades = parseCsv(gradesText);
    // Row 0 is the header, so more than one row means at least one record. With a header alone,
    // the comparisons below would pass without testing a record.
    ASSERT_GT(sourcePipes.size(), 1u);
    ASSERT_GT(sourceGrades.size(), 1u);
    // The data file is nothing but records, without header or trailer: a CSV of three rows gives
    // two pipes, 2 * 77 = 154 bytes.
    EXPECT_EQ(fs::file_size(pipeFile), (sourcePipes.size() - 1) * sizeof(PipeRecord));
    EXPECT_EQ(fs::file_size(alloyFile), (sourceGrades.size() - 1) * sizeof(AlloyRecord));

    // Parsed fields are compared before the exact text, so a failure shows whether a value changed
    // or just the quoting or line ends.
    EXPECT_EQ(fieldsOf(parseCsv(dumpDataFile(pipeFile))), fieldsOf(sourcePipes));
    EXPECT_EQ(fieldsOf(parseCsv(dumpDataFile(alloyFile))), fieldsOf(sourceGrades));
    // The sources are written the way dump writes, so a dump can replace them as they are.
    EXPECT_EQ(dumpDataFile(pipeFile), pipesText);
    EXPECT_EQ(dumpDataFile(alloyFile), gradesText);
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir.file("out")))
        written.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order, so the names are sorted before the
    // comparison.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"PipeData 01.dbs", "SSMaterialData 01.dbs"})); // no temporary left
}

// Each case pairs one faulty source with a sound one. When the grades are at fault the pipes are
// good, so the test also shows that both sources are checked before either data file is written.
TEST(CatalogueCsv, RefusedRowNamesFileAndLineAndNothingIsWritten) {
    const std::string header =
        "nps,outside_diameter,wall_thickness,unit_weight,api_designation,identification,schedule\n";
    const std::string good = "2,60.3,3.91,5.44,-,STD,40\n";
    const std::string grades = "spare_text,grade_name,weight_percent\n,TP304,1.02\n";
    struct Case {
        std::string pipes;
        std::string grades;
        std::string expected; // the message
    };
    const std::vector<Case> cases = {
        {header + good + "2,60.3,3.91,5.44,-,STD\n", grades, "pipes.csv:3: 6 columns, expected 7"},
        {header + good + good + "2,60.3,3.91,5.44,-,STD,40,x\n", grades, "pipes.csv:4: 8 columns, expected 7"},
        {header + "12345678901,60.3,3.91,5.44,-,STD,40\n", grades,
         "pipes.csv:2: nps \"12345678901\" is longer than 10 characters"},
        {header + "2,\"60,3\",3.91,5.44,-,STD,40\n", grades, "pipes.csv:2: outside_diameter \"60,3\" is not a number"},
        {header + "2,60.3,,5.44,-,STD,40\n", grades, "pipes.csv:2: wall_thickness \"\" is not a number"},
        {header + "2,60.3,3.91,5.44 kg,-,STD,40\n", grades, "pipes.csv:2: unit_weight \"5.44 kg\" is not a number"},
        {header + "\"2\n\",60.3,3.91,5.44,-,STD,40\n" + good + "2,60.3,3.91,5.44,-,STD,4\"0\n", grades,
         "pipes.csv:5: quote inside an unquoted field"},
        {header + good, "spare_text,grade_name,weight_percent\n,TP304,1.02\n\n,TP316,1,66\n",
         "grades.csv:4: 4 columns, expected 3"},
        {header + good, "spare_text,grade_name,weight_percent\n,TP304,1.02\n," + std::string(42, 'G') + ",1\n",
         "grades.csv:3: grade_name \"" + std::string(42, 'G') + "\" is longer than 41 characters"},
        {header + good, "spare_text,grade_name,weight_percent\n,TP304,1.0.2\n",
         "grades.csv:2: weight_percent \"1.0.2\" is not a number"},
        // The header: required, the exact names in their order.
        {good + good, grades,
         "pipes.csv:1: header \"2,60.3,3.91,5.44,-,STD,40\", expected \"" + header.substr(0, header.size() - 1) + "\""},
        {"nps,wall_thickness,outside_diameter,unit_weight,api_designation,identification,schedule\n" + good, grades,
         "pipes.csv:1: header \"nps,wall_thickness,outside_diameter,unit_weight,api_designation,identification,"
         "schedule\", expected \"" +
             header.substr(0, header.size() - 1) + "\""},
        {header + good, "", "grades.csv:1: no header row; expected \"spare_text,grade_name,weight_percent\""},
        {header + good, "spare,grade_name,weight_percent\n,TP304,1.02\n",
         "grades.csv:1: header \"spare,grade_name,weight_percent\", expected \"spare_text,grade_name,weight_percent\""},
        // A NUL byte in a field is named whole.
        {header + "2,60.3,3.91,5.44" + std::string(1, '\0') + "kg,-,STD,40\n", grades,
         "pipes.csv:2: unit_weight \"5.44" + std::string(1, '\0') + "kg\" is not a number"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so files from one case cannot affect the directory listing
        // of the next.
        ScratchDir dir;
        fx::writeFile("pipes.csv", c.pipes);
        fx::writeFile("grades.csv", c.grades);
        fs::create_directory(dir.file("out"));
        fx::writeFile("out/SSMaterialData 01.dbs", "old"); // an earlier build stays as it was
        try {
            buildCatalogue(dir.file("pipes.csv"), dir.file("grades.csv"), dir.file("out"));
            // ADD_FAILURE records the failure and goes on, so the checks on the folder below still
            // run for an accepted case.
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const CatalogueError& e) {
            // message() is compared as a whole string, which keeps the text after the NUL in the
            // last case. The expected text begins with the file name, so passing it through
            // dir.file puts the folder in front of the entire message.
            EXPECT_EQ(e.message(), dir.file(c.expected)); // a message names the file as it was given
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir.file("out")))
            left.push_back(entry.path().filename().string());
        // One exact name rules out a new pipe file as well as a leftover temporary.
        EXPECT_EQ(left, std::vector<std::string>{"SSMaterialData 01.dbs"}) << c.expected;
        EXPECT_EQ(fx::readFile("out/SSMaterialData 01.dbs"), "old") << c.expected;
    }
}

TEST(CatalogueCsv, DumpTellsTheRecordKindFromTheDataFileNameThenSizeThenName) {
    struct Case {
        std::uintmax_t size;
        std::string name;
        std::optional<RecordKind> kind;
    };
    // Pipe records take 77 bytes and grade records 84. 77 * 3 = 231 divides by 77 alone, so the
    // size decides; 77 * 84 and 0 divide by both and 100 by neither, so the name has to decide.
    // For the exact data file names the size is not consulted: 77 * 4 is still Alloy under the
    // grade file's name. With no help from size or name the result is nullopt.
    const std::vector<Case> cases = {
        {77 * 3, "anything.dbs", RecordKind::Pipe},
        {84 * 3, "PipeData 01.dbs", RecordKind::Pipe}, // the data file's name wins over the size
        {77 * 3 + 42, "PipeData 01.dbs", RecordKind::Pipe},
        {77 * 4, "SSMaterialData 01.dbs", RecordKind::Alloy},
        {84 * 3, "PipeData copy.dbs", RecordKind::Alloy}, // another name: the size first
        {0, "PipeData 01.dbs", RecordKind::Pipe},
        {77 * 84, "SSMaterialData 01.dbs", RecordKind::Alloy},
        {77 * 84, "copy.dbs", std::nullopt},
        {100, "SSMaterialData copy.dbs", RecordKind::Alloy},
        {100, "copy.dbs", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(recordKindOf(c.size, c.name), c.kind) << c.size << " " << c.name;

    ScratchDir dir;
    // A trailing partial record is ignored, as the program ignores it; the name tells the kind.
    fx::writeFile("PipeData cat.dbs", fx::recordBytes(fx::makePipe({"3", "88.9", "5.49", "11.29", "-", "STD", "40"})) +
                                          std::string(10, 'x'));
    // The file has 77 + 10 = 87 bytes, a multiple of neither record size, so the start of the name
    // settles it.
    EXPECT_EQ(dumpDataFile(dir.file("PipeData cat.dbs")), csvRecord(PipeCsvHeader) + "3,88.9,5.49,11.29,-,STD,40\n");
    fx::writeFile("odd.dbs", std::string(77 * 84, '\0'));
    // 77 * 84 bytes could be 84 pipes or 77 grades and "odd.dbs" favours neither, so the dump
    // refuses instead of guessing.
    EXPECT_THROW(dumpDataFile(dir.file("odd.dbs")), CatalogueError);
    EXPECT_THROW(dumpDataFile(dir.file("missing.dbs")), CatalogueError);

    // The pipe catalogue by its name with 42 bytes after its records, a size that would be
    // two grade records: dumped as pipes, and the trailing bytes said.
    fx::writeFile(PipeDataFileName,
                  fx::recordBytes(fx::makePipe({"3", "88.9", "5.49", "11.29", "-", "STD", "40"})) +
                      fx::recordBytes(fx::makePipe({"4", "114.3", "6.02", "16.07", "-", "STD", "40"})) +
                      std::string(14, 'x'));
    std::string note;
    // Two pipes and the tail make 154 + 14 = 168 bytes, exactly 2 * 84. Going by size first would
    // read this file as two grades.
    EXPECT_EQ(dumpDataFile(dir.file(PipeDataFileName), &note),
              csvRecord(PipeCsvHeader) + "3,88.9,5.49,11.29,-,STD,40\n4,114.3,6.02,16.07,-,STD,40\n");
    EXPECT_EQ(note, dir.file(PipeDataFileName) + ": 14 bytes after the last whole pipe record (77 bytes) are not read");
    // Emptied so that the old note cannot be taken for one from the next dump.
    note.clear();
    // The same 168 bytes under the grade file's name are two whole records, so there is nothing to
    // report.
    fx::writeFile(AlloyDataFileName, std::string(84 * 2, '\0'));
    dumpDataFile(dir.file(AlloyDataFileName), &note);
    EXPECT_EQ(note, "");
}

TEST(CatalogueCsv, FileFailuresNameTheFileWithTheRunTimesMessage) {
    ScratchDir dir;
    fx::writeFile("pipes.csv", csvRecord(PipeCsvHeader) + "2,60.3,3.91,5.44,-,STD,40\n");
    fx::writeFile("grades.csv", csvRecord(GradeCsvHeader) + ",TP304,1.02\n");
    // Turns the outcome into a string, so success and failure can be checked alike. Exceptions
    // other than CatalogueError pass through and fail the test.
    auto buildMessage = [&dir](const std::string& pipes, const std::string& out) {
        try {
            buildCatalogue(dir.file(pipes), dir.file("grades.csv"), dir.file(out));
        } catch (const CatalogueError& e) {
            return std::string(e.what());
        }
        return std::string("built");
    };
    EXPECT_EQ(buildMessage("absent.csv", "out"), dir.file("absent.csv: File not found"));
    // A folder where a data file should go is not replaced.
    fs::create_directories(dir.file("out/PipeData 01.dbs"));
    // The sources are valid here; the folder standing at the target's name is what makes the build
    // fail.
    EXPECT_EQ(buildMessage("pipes.csv", "out"), dir.file("out/PipeData 01.dbs: File access denied"));
    EXPECT_TRUE(fs::is_directory(dir.file("out/PipeData 01.dbs")));
    // The same sources build into another folder, which shows that the refusal above was about the
    // target. One source row gives a file of one record.
    EXPECT_EQ(buildMessage("pipes.csv", "fresh"), "built");
    EXPECT_EQ(fx::readFile("fresh/PipeData 01.dbs").size(), sizeof(PipeRecord));
}
