// The catalogue tool: CSV rules, CSV <-> records, build and dump of the shipped catalogue.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CatalogueCsv.h"
#include "cli/Csv.h"
#include "support/Fixtures.h"

namespace fs = std::filesystem;
using namespace tavrin;
using namespace tavrin::cli;
namespace fx = tavrin::testing;
using tavrin::testing::ScratchDir;

namespace {

// The shipped CSV sources. The build names their folder: __FILE__ may be a path relative to
// wherever the compiler ran (ccache's base_dir makes it one).
const fs::path CatalogueDir = TAVRIN_CATALOGUE_SOURCES;

// Leaves out the line numbers, so two texts compare equal when their rows hold the same fields,
// wherever those rows start.
std::vector<std::vector<std::string>> fieldsOf(const std::vector<CsvRow>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) out.push_back(row.fields);
    return out;
}

// The counterpart of fieldsOf: takes the start line of each row, so the parser's line count is
// checked apart from the content.
std::vector<std::size_t> linesOf(const std::vector<CsvRow>& rows) {
    std::vector<std::size_t> out;
    for (const auto& row : rows) out.push_back(row.line);
    return out;
}

// memcmp covers the bytes behind the end of a short text too, so a conversion that left something
// different there would fail even though the fields read the same.
template <typename Record>
bool sameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

} // namespace

TEST(Csv, ReadsQuotedFieldsLineEndsAndReportsStartLines) {
    struct Case {
        // Shown on failure in place of the text, which holds line ends and raw bytes that print
        // badly.
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> fields;
        std::vector<std::size_t> lines;
    };
    const std::vector<Case> cases = {
        {"plain LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CRLF and no final line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"quoted comma and doubled quote", "\"1,5\",\"say \"\"hi\"\"\"\n", {{"1,5", "say \"hi\""}}, {1}},
        {"newline inside quotes moves the line count", "\"a\nb\r\nc\",x\ny,z\n",
         {{"a\nb\r\nc", "x"}, {"y", "z"}}, {1, 4}},
        {"empty fields and empty quoted field", ",,\"\"\n", {{"", "", ""}}, {1}},
        {"blanks are part of the field", " 40 , x\n", {{" 40 ", " x"}}, {1}},
        {"empty lines are skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}, {1, 4}},
        {"latin-1 bytes pass through", "\xe9t\xe9,\"\xb5\"\n", {{"\xe9t\xe9", "\xb5"}}, {1}},
    };
    for (const auto& c : cases) {
        const auto rows = parseCsv(c.text);
        EXPECT_EQ(fieldsOf(rows), c.fields) << c.name;
        EXPECT_EQ(linesOf(rows), c.lines) << c.name;
    }
}

TEST(Csv, RefusesBrokenQuotingWithItsLine) {
    struct Case {
        std::string text;
        std::size_t line;
    };
    const std::vector<Case> cases = {
        {"a,b\nc,d\"e\n", 2},         // quote inside an unquoted field
        {"a\n\"x\"y,z\n", 2},         // text after the closing quote
        {"a\nb\n\"open\nstill open\n", 3}, // never closed: reported where it opened
        {"a\rb\n", 1},                // lone carriage return
    };
    for (const auto& c : cases) {
        try {
            parseCsv(c.text);
            // Reached when parseCsv did not throw; the failure is recorded and the loop goes on to
            // the next case.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CsvError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << ": " << e.what();
        }
    }
}

// Writing and reading must be exact inverses, including for fields with commas, quotes, line ends,
// outer blanks and bytes outside ASCII.
TEST(Csv, WrittenRecordsReadBackUnchanged) {
    const std::vector<std::string> fields = {"", "plain", "a,b", "say \"x\"", "two\nlines", "cr\r\nlf",
                                             " padded ", "\"", "\xe9"};
    // The second record follows directly, which shows that csvRecord ends its own line and that
    // the reader finds the border after a record full of quoted line ends.
    const std::string text = csvRecord(fields) + csvRecord({"next"});
    // Quotes are added where the content needs them; a plain field stays bare.
    EXPECT_EQ(csvField("plain"), "plain");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    const auto rows = parseCsv(text);
    // Must hold before rows[0] and rows[1] are read.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields, fields);
    EXPECT_EQ(rows[1].fields, std::vector<std::string>{"next"});
    EXPECT_EQ(rows[1].line, 4u);
}

// Numbers are held as text in the round trip: "1E2" must not return as "100", nor ".5" as "0.5".
TEST(CatalogueCsv, RecordsSurviveTheTripThroughCsvByteForByte) {
    // Includes an nps that fills its 10 characters, an empty one, and fields with blanks at the
    // ends that must survive.
    std::vector<PipeRecord> pipes = {
        fx::makePipe({"1 1/2", "48.3", "3.68", "4.05", "-", "STD", "40"}),
        fx::makePipe({"", "1E2", " 0.5 ", "-1", "5L, \"B\"", "", "40s"}),
        fx::makePipe({"0123456789", "1234567890", "1.", ".5", "", "xxs", "80S "}),
    };
    // The name of 41 characters is at the limit, and 42 are refused further down. Commas and a
    // line break in the texts make the writer quote them.
    std::vector<AlloyRecord> alloys = {
        fx::makeAlloy({"TP304", "1.02", "density 7.93 g/cm3"}),
        fx::makeAlloy({std::string(41, 'G'), "-0.64", std::string(30, ',')}),
        fx::makeAlloy({"line\nbreak \xe9", "+2e0", ""}),
    };
    const auto pipesBack = pipesFromCsv(pipesToCsv(pipes), "p.csv");
    const auto alloysBack = alloysFromCsv(alloysToCsv(alloys), "g.csv");
    // Checked first because the loops use these sizes to index the vectors that came back.
    ASSERT_EQ(pipesBack.size(), pipes.size());
    ASSERT_EQ(alloysBack.size(), alloys.size());
    for (std::size_t i = 0; i < pipes.size(); ++i) EXPECT_TRUE(sameBytes(pipesBack[i], pipes[i])) << i;
    for (std::size_t i = 0; i < alloys.size(); ++i) EXPECT_TRUE(sameBytes(alloysBack[i], alloys[i])) << i;
}

// Takes the shipped sources through both directions. They have to be in the form that dump writes,
// down to quoting and line ends, or the comparison with the original text fails.
TEST(CatalogueCsv, BuildThenDumpOfTheShippedCatalogueGivesBackTheSameRows) {
    const fs::path pipesCsv = CatalogueDir / "pipes.csv";
    const fs::path gradesCsv = CatalogueDir / "grades.csv";
    const std::string pipesText = fx::readFile(pipesCsv.string());
    const std::string gradesText = fx::readFile(gradesCsv.string());

    ScratchDir dir;
    // "out" is a relative path that the test has not created, so making the folder is left to the
    // build.
    buildCatalogue(pipesCsv, gradesCsv, "out");
    const fs::path pipeFile = fs::path("out") / "PipeData 01.dbs";
    const fs::path alloyFile = fs::path("out") / "SSMaterialData 01.dbs";

    const auto sourcePipes = parseCsv(pipesText);
    const auto sourceGrades = parseCsv(gradesText);
    // The header counts as a row, so this asks for at least one real record and keeps the later
    // comparisons from passing on an empty catalogue.
    ASSERT_GT(sourcePipes.size(), 1u);
    ASSERT_GT(sourceGrades.size(), 1u);
    // One fixed-size record per source row, with the header row left out and nothing else in the
    // file.
    EXPECT_EQ(fs::file_size(pipeFile), (sourcePipes.size() - 1) * sizeof(PipeRecord));
    EXPECT_EQ(fs::file_size(alloyFile), (sourceGrades.size() - 1) * sizeof(AlloyRecord));

    EXPECT_EQ(fieldsOf(parseCsv(dumpDataFile(pipeFile))), fieldsOf(sourcePipes));
    EXPECT_EQ(fieldsOf(parseCsv(dumpDataFile(alloyFile))), fieldsOf(sourceGrades));
    // The sources are written the way dump writes, so a dump can replace them as they are.
    EXPECT_EQ(dumpDataFile(pipeFile), pipesText);
    EXPECT_EQ(dumpDataFile(alloyFile), gradesText);
    // The build must not leave a file of this name beside the finished one.
    EXPECT_FALSE(fs::exists(fs::path("out") / "PipeData 01.dbs.new"));
}

// A refusal has to happen before the output is touched, also when the pipes are good and the fault
// is in the grades, which come second.
TEST(CatalogueCsv, RefusedRowNamesFileAndLineAndNothingIsWritten) {
    const std::string header = "nps,outside_diameter,wall_thickness,unit_weight,api_designation,identification,schedule\n";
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
        {header + "2,\"60,3\",3.91,5.44,-,STD,40\n", grades,
         "pipes.csv:2: outside_diameter \"60,3\" is not a number"},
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
    };
    for (const auto& c : cases) {
        // Created inside the loop so that each case starts without the files of the one before.
        ScratchDir dir;
        fx::writeFile("pipes.csv", c.pipes);
        fx::writeFile("grades.csv", c.grades);
        fs::create_directory("out");
        fx::writeFile("out/SSMaterialData 01.dbs", "old"); // an earlier build stays as it was
        try {
            buildCatalogue("pipes.csv", "grades.csv", "out");
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const CatalogueError& e) {
            // The sources were given as bare names, so the message starts with the bare name too.
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator("out")) left.push_back(entry.path().filename().string());
        // The old grade file must be the sole entry: no pipe file from a half-finished build and
        // no temporary.
        EXPECT_EQ(left, std::vector<std::string>{"SSMaterialData 01.dbs"}) << c.expected;
        EXPECT_EQ(fx::readFile("out/SSMaterialData 01.dbs"), "old") << c.expected;
    }
}

TEST(CatalogueCsv, DumpTellsTheRecordKindFromSizeThenName) {
    struct Case {
        std::uintmax_t size;
        std::string name;
        std::optional<RecordKind> kind;
    };
    // Records are 77 bytes for pipes and 84 for grades. 84 * 3 = 252 divides by 84 but not by 77,
    // so it is Alloy in spite of the name. The name is used when the size divides by both (0 and
    // 77 * 84) or by neither (100); if it does not help either, the result is nullopt.
    const std::vector<Case> cases = {
        {77 * 3, "anything.dbs", RecordKind::Pipe},
        {84 * 3, "PipeData 01.dbs", RecordKind::Alloy}, // the size wins over the name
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
    // 77 + 10 = 87 bytes fit neither record size, so the name decides, and the dump holds the one
    // whole record.
    EXPECT_EQ(dumpDataFile("PipeData cat.dbs"), csvRecord(PipeCsvHeader) + "3,88.9,5.49,11.29,-,STD,40\n");
    fx::writeFile("odd.dbs", std::string(77 * 84, '\0'));
    // This size suits both kinds and the name points to neither, so the dump throws. A file that
    // does not exist is reported with the same exception type.
    EXPECT_THROW(dumpDataFile("odd.dbs"), CatalogueError);
    EXPECT_THROW(dumpDataFile("missing.dbs"), CatalogueError);
}
