// SPDX-License-Identifier: GPL-3.0-or-later
// tavrin-report's report mode: output, messages, exit status and colour.

#include <sstream>

#include <gtest/gtest.h>

#include "ReportRun.h"
#include "cli/ReportCommand.h"
#include "cli/Terminal.h"
#include "runtime/InputFile.h"
#include "runtime/Number.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// Runs the report command in a scratch folder and checks its output, messages, exit status and
// colour codes. The fixture writes a catalogue of one pipe and one grade and prepares a set of
// entries; a test edits these, turns them into settings text for a file or standard input, and
// runs the command. An edit reaches the command only if the entries are written or converted again
// after it. The tests expect status 0 for success, 1 for a failed run and 2 for a usage error.
class ReportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile({{"2", "60.3", "3.91", "5.44", "-", "STD", "40"}});
        writeAlloyFile({{"TP304", "1.02"}});
        entries = defaultEntries("2", "TP304", '.');
        // The base case for the colour tests: a deflection of 1 gives a stress ratio of 26.747 %,
        // and the ratio grows in proportion, so 10 gives about 267 %.
        entries.MaxDeflection = "1";
    }
    // The default name is the file the command reads when no ENTRIES operand is given. The entries
    // are written as they stand at the call, so a later edit needs another call.
    void writeEntries(const std::string& name = "TVR01.ini") { writeFile(name, settingsFileText(entries)); }

    ScratchDir dir;
    EntryTexts entries;
};

TEST_F(ReportCommandTest, PrintsTheReportFromTheSettingsFileAndLeavesItAlone) {
    writeEntries();
    // Taken after the write and before the run, so the comparison at the end notices if the
    // command saves anything back to its settings file.
    const std::string before = readFile("TVR01.ini");
    CommandRun r = runCommand({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto shown = lines(r.out);
    ASSERT_EQ(shown.size(), 27u);
    EXPECT_EQ(shown[9], "Stress ratio         [%]     = 26.747");
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_EQ(readFile("TVR01.ini"), before);
}

TEST_F(ReportCommandTest, ReadsEntriesFromAFileOrStandardInput) {
    // TVR01.ini is not written in this test, so the run below can succeed only by reading the file
    // it was given.
    writeEntries("case.txt");
    EXPECT_EQ(runCommand({"case.txt"}).status, 0);
    CommandRun fromStdin = runCommand({"-"}, settingsFileText(entries));
    EXPECT_EQ(fromStdin.status, 0);
    EXPECT_EQ(lines(fromStdin.out).size(), 27u);
}

// Each case breaks one lookup or number in entries that otherwise work. A missing pipe and an
// unknown grade share one text, so the trace carries the case name to tell them apart.
TEST_F(ReportCommandTest, MessagesGoToStandardErrorWithStatusOne) {
    struct Case {
        std::string what;
        void (*edit)(EntryTexts&);
        std::string err;
    } cases[] = {
        {"pipe not found", [](EntryTexts& e) { e.WallDesignation = "XXS"; }, "tavrin-report: Error in input data.\n"},
        {"grade not found",
         [](EntryTexts& e) {
             e.Material = "Stainless Steel";
             e.Grade = "TP999";
         },
         "tavrin-report: Error in input data.\n"},
        {"bad number", [](EntryTexts& e) { e.PipeLength = "abc"; },
         "tavrin-report: 'abc' is not a valid floating point value.\n"},
        {"zero length", [](EntryTexts& e) { e.PipeLength = "0"; }, "tavrin-report: Floating point division by zero.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case: with a shared one the designation "XXS" of the first case
        // would still be there in the later ones and hide their own errors.
        EntryTexts e = entries;
        c.edit(e);
        CommandRun r = runCommand({"-"}, settingsFileText(e));
        EXPECT_EQ(r.status, 1);
        // Even the zero length, which fails in the middle of the calculation, leaves standard
        // output empty: no part of a report comes before the message.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// The caller's separator reads the entries and the catalogue and writes the report; the table
// reads with it too but writes its CSV with ".".
TEST_F(ReportCommandTest, EveryModeUsesTheSeparatorItIsGiven) {
    // The second record has neither identification nor schedule, so all it adds to the wall list
    // below is its thickness 5,54.
    writePipeFile({{"2", "60,3", "3,91", "5,44", "-", "STD", "40"}, {"2", "60,3", "5,54", "7,48", "-", "", ""}});
    entries.InsulationDensity = "0,1";
    const std::string stdinText = settingsFileText(entries);

    CommandRun report = runCommand({"-"}, stdinText, false, ',');
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(lines(report.out)[9], "Stress ratio         [%]     = 26,747");
    // The message names 60,3 from the catalogue and not 0,1 from the entries: the pipe's diameter
    // is converted before the insulation density.
    EXPECT_EQ(runCommand({"-"}, stdinText, false, '.').err,
              "tavrin-report: '60,3' is not a valid floating point value.\n");

    CommandRun table = runCommand({"--table", "-"}, stdinText, false, ',');
    ASSERT_EQ(table.status, 0) << table.err;
    // The entry "0,1" is copied as typed and needs quotes because it holds the CSV separator,
    // while computed columns use a point. The figures can be checked by hand: 18.723 of the
    // allowable 70 is 26.747 %. The ratio falls with the square of the length, so at length 1 the
    // minimum length is √0.26747 = 0.517.
    EXPECT_EQ(lines(table.out).at(1), "2,STD,Carbon Steel,TP304,0,\"0,1\",1,1,1,207,70,60.300,3.910,7.603,17.513,"
                                      "17.513,18.723,26.747,no,0.517,");

    EXPECT_EQ(runCommand({"--walls", "2"}, "", false, ',').out, "STD\nSCH 40\n3,91\n5,54\n");
    EXPECT_EQ(runCommand({"--walls", "2"}, "", false, '.').err,
              "tavrin-report: '3,91' is not a valid floating point value.\n");
}

TEST_F(ReportCommandTest, MissingFilesAreRunTimeErrors) {
    // No entries file exists yet, so the entries are what is missed here. Further down they are
    // written and the catalogue is removed, which moves the failure to the next file.
    EXPECT_EQ(runCommand({"nothing.ini"}).err, "tavrin-report: " + dir.file("nothing.ini") + ": File not found.\n");
    writeEntries();
    std::remove(dir.file("PipeData 01.dbs").c_str());
    CommandRun r = runCommand({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tavrin-report: " + dir.file("PipeData 01.dbs") + ": File not found.\n");
}

// -C/--directory names the folder of the run: the data files, the default entries file and an
// ENTRIES or CASES file named relative to it are read there; a file named from the root stays
// where it is; the last folder given wins.
TEST_F(ReportCommandTest, DirectoryOptionNamesTheFolderOfEveryFile) {
    ScratchDir elsewhere; // holds only an entries file, no catalogue
    const std::string entriesText = settingsFileText(entries);
    // The same entries go into both folders, so the outputs below can differ only through the
    // folder in which the catalogue is looked for.
    writeFile(elsewhere.file("case.ini"), entriesText);
    writeFile(dir.file("TVR01.ini"), entriesText);
    writeFile(dir.file("case.ini"), entriesText);

    // Calls the command directly with just the arguments given, so that the folder of the run
    // comes from the options under test.
    auto run = [](const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = cli::runReportCommand(args, textFetch(""), out, err, false, '.');
        return CommandRun{status, out.str(), err.str()};
    };
    const CommandRun report = run({"-C", dir.path()});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(lines(report.out).size(), 27u);
    EXPECT_EQ(run({"--directory=" + dir.path(), "case.ini"}).out, report.out);
    // Shortened option name, with an entries file named from the root: that file is read in the
    // other folder while the catalogue still comes from dir.
    EXPECT_EQ(run({"--dir", dir.path(), elsewhere.file("case.ini")}).out, report.out);
    // If the first folder won, this run would fail, because elsewhere has no catalogue.
    EXPECT_EQ(run({"-C", elsewhere.path(), "-C", dir.path()}).out, report.out);
    EXPECT_EQ(run({"-C", dir.path(), "--grades"}).out, "TP304\n");

    const CommandRun noCatalogue = run({"-C", elsewhere.path(), "case.ini"});
    EXPECT_EQ(noCatalogue.status, 1);
    EXPECT_EQ(noCatalogue.err, "tavrin-report: " + elsewhere.file("PipeData 01.dbs") + ": File not found.\n");
    // A folder that does not exist gives "Invalid filename.", unlike a file missing from an
    // existing folder, which gives "File not found."
    const std::string missing = dir.file("no such folder");
    EXPECT_EQ(run({"-C", missing}).err, "tavrin-report: " + missing + "/TVR01.ini: Invalid filename.\n");
    EXPECT_EQ(run({"-C"}).err, "tavrin-report: option requires an argument -- 'C'\n"
                               "Try 'tavrin-report --help' for more information.\n");
}

// No entries file is written here. If the command opened one before judging its arguments, these
// cases would end with a file message and status 1 instead of 2. The value of --units is matched
// with its case: "US" is refused as a value, while "us" passes and is refused only because the
// mode has no use for it.
TEST_F(ReportCommandTest, UsageErrorsNameTheFaultAndPointToHelp) {
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"--sizes"}, "option '--sizes' requires an argument"},
        {{"--batch"}, "option '--batch' requires an argument"},
        {{"--table=yes"}, "option '--table' doesn't allow an argument"},
        {{"--color=blue"}, "invalid argument 'blue' for '--color'"},
        {{"a", "b"}, "extra operand 'b'"},
        {{"--grades", "a"}, "extra operand 'a'"},
        {{"--table", "--explain"}, "'--table' and '--explain' cannot be given together"},
        {{"--walls", "2", "--sizes=Carbon Steel"}, "'--walls' and '--sizes' cannot be given together"},
        {{"--table", "--units=imperial"}, "invalid argument 'imperial' for '--units'"},
        {{"--units", "US", "--table"}, "invalid argument 'US' for '--units'"},
        {{"--units"}, "option '--units' requires an argument"},
        {{"--units=us"}, "'--units' is for --table and --batch"},
        {{"--explain", "--un=metric"}, "'--units' is for --table and --batch"},
        {{"--grades", "--units=us"}, "'--units' is for --table and --batch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        CommandRun r = runCommand(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tavrin-report: " + c.line + "\nTry 'tavrin-report --help' for more information.\n");
    }
}

TEST_F(ReportCommandTest, OptionsInAnyOrderAbbreviatedAndEndedByDoubleDash) {
    // A name that begins with a dash would be read as options, so it can be given only after "--".
    writeEntries("-case.ini");
    writeEntries("case.ini");
    const std::string report = runCommand({"case.ini"}).out;
    // Without this check the comparisons below would also hold if all the runs failed and printed
    // nothing.
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(runCommand({"case.ini", "--color=never"}).out, report);
    EXPECT_EQ(runCommand({"--col=never", "case.ini"}).out, report);
    EXPECT_EQ(runCommand({"--", "-case.ini"}).out, report);
    // The last --color given wins, in every mode.
    EXPECT_EQ(runCommand({"--color=always", "--color=never", "--grades"}).out, "TP304\n");
    // Help is printed although --table is given and no entries are supplied.
    CommandRun help = runCommand({"--table", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tavrin-report [OPTION]... [ENTRIES]\n", 0), 0u);
    CommandRun version = runCommand({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "tavrin-report (Tavrin) 2.0b");
}

// The arguments are whether the output is a terminal, the value of NO_COLOR and the value of TERM,
// with null for an unset variable. An unset TERM does not count as dumb.
TEST_F(ReportCommandTest, AutoColourOnATerminalUnlessNoColorOrADumbTerminal) {
    EXPECT_TRUE(cli::autoColourWanted(true, nullptr, "xterm"));
    EXPECT_TRUE(cli::autoColourWanted(true, "", nullptr)); // NO_COLOR set but empty counts as unset
    EXPECT_FALSE(cli::autoColourWanted(true, "1", "xterm"));
    EXPECT_FALSE(cli::autoColourWanted(true, nullptr, "dumb"));
    EXPECT_FALSE(cli::autoColourWanted(false, nullptr, "xterm"));
}

TEST_F(ReportCommandTest, OverStressLinesAreRedOnlyWhenColourIsOn) {
    entries.MaxDeflection = "10"; // ten times the stress: 267 %
    writeEntries();
    auto redLines = [](const std::string& out) {
        std::vector<int> red;
        const auto shown = lines(out);
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].rfind("\x1b[31m", 0) == 0 && shown[i].size() > 9 &&
                shown[i].compare(shown[i].size() - 4, 4, "\x1b[0m") == 0)
                red.push_back(static_cast<int>(i) + 1);
        return red;
    };
    EXPECT_EQ(redLines(runCommand({"--color=always"}).out), (std::vector<int>{9, 10}));
    // With auto the third argument decides: true colours the lines and false does not. Below,
    // never overrides a true.
    EXPECT_EQ(redLines(runCommand({"--color=auto"}, "", true).out), (std::vector<int>{9, 10}));
    EXPECT_TRUE(redLines(runCommand({"--color=auto"}, "", false).out).empty());
    // Looks for the escape character itself, so a code of any colour in any place would fail, not
    // just a whole red line.
    EXPECT_EQ(runCommand({"--color=never"}, "", true).out.find('\x1b'), std::string::npos);

    // The limit applies to the magnitude of the ratio, so a negative one turns red as well.
    entries.MaxDeflection = "-10"; // pushed the other way: -267 %, as over-stressed
    writeEntries();
    EXPECT_EQ(redLines(runCommand({"--color=always"}).out), (std::vector<int>{9, 10}));

    entries.MaxDeflection = "1"; // 27 %: never red
    writeEntries();
    EXPECT_EQ(runCommand({"--color=always"}).out.find('\x1b'), std::string::npos);
    entries.MaxDeflection = "-1"; // -27 %: never red either
    writeEntries();
    EXPECT_EQ(runCommand({"--color=always"}).out.find('\x1b'), std::string::npos);
}

} // namespace
