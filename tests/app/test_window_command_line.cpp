// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command line: what each argument list asks for, before the application object
// (Qt's own options still among the arguments) and after it.

#include <optional>
#include <string>
#include <vector>

#include <QStringList>
#include <gtest/gtest.h>

#include "app/WindowCommandLine.h"

using tavrin::app::readCommandLine;
using tavrin::app::readCommandLineEarly;
using tavrin::app::WindowCommand;
using Action = WindowCommand::Action;

namespace {

// The words as main hands them over: the bytes of argv.
QStringList args(std::initializer_list<const char*> words) {
    // The strings own the characters that argv points to, so they have to live until argumentsOf
    // returns. The program's name comes first, as in main's argv, and every table below leaves it
    // out of its rows.
    std::vector<std::string> bytes{"/usr/bin/tavrin"};
    bytes.insert(bytes.end(), words.begin(), words.end());
    // Pointers are taken only once all words are in: an insertion can move the strings, and a
    // pointer taken earlier would then dangle. data() on a non-const string gives the writable
    // char* that argv needs.
    std::vector<char*> argv;
    for (std::string& word : bytes) argv.push_back(word.data());
    // The count includes the program's name, so {"-C", "work"} goes in as 3. The array has no
    // closing null pointer; the count alone bounds it.
    return tavrin::app::argumentsOf(static_cast<int>(argv.size()), argv.data());
}

// One row of the table: the words and what reading them must give. It has to stay an aggregate: an
// initializer_list only refers to its array, and aggregate initialisation keeps that array alive
// as long as the row.
struct Case {
    std::initializer_list<const char*> arguments;
    Action action;
    // One element for each -C, in the order given, not yet joined into one path.
    std::vector<std::string> directories;
    const char* sheetFile;
    // With --sheet and no operand this is the default name, TVR01.ini; "-" is expected back
    // unchanged.
    const char* entriesFile;
    const char* usageError; // the message, for a UsageError
};

} // namespace

TEST(WindowCommandLine, ReadsWhatTheArgumentsAskFor) {
    // The \x escapes spell single bytes. Such an escape takes in every hex digit that follows it,
    // so a letter from a to f directly behind one needs the literal split in two; in "r\xe9sum"
    // the s ends it.
    const Case cases[] = {
        {{}, Action::Window, {}, "", "", ""},
        {{"-C", "work"}, Action::Window, {"work"}, "", "", ""},
        {{"--directory=work"}, Action::Window, {"work"}, "", "", ""},
        {{"--directory", "/tmp/x y"}, Action::Window, {"/tmp/x y"}, "", "", ""},
        {{"-C", "/data", "-C", "work"}, Action::Window, {"/data", "work"}, "", "", ""},
        {{"--sheet", "out.pdf"}, Action::Sheet, {}, "out.pdf", "TVR01.ini", ""},
        {{"--sheet=out.pdf", "case.ini"}, Action::Sheet, {}, "out.pdf", "case.ini", ""},
        {{"case.ini", "--sheet", "out.pdf", "-C", "work"}, Action::Sheet, {"work"}, "out.pdf", "case.ini", ""},
        {{"-C", "work", "--sheet", "out.pdf", "-"}, Action::Sheet, {"work"}, "out.pdf", "-", ""},
        {{"extra"}, Action::UsageError, {}, "", "", "extra operand 'extra'"},
        {{"-C", "work", "extra"}, Action::UsageError, {}, "", "", "extra operand 'extra'"},
        {{"--sheet", "a.pdf", "b.ini", "c.ini"}, Action::UsageError, {}, "", "", "unexpected argument 'c.ini'"},
        {{"--sheet", "a.pdf", "--sheet", "b.pdf"}, Action::UsageError, {}, "", "", "--sheet takes one output file"},
        {{"--sheet="}, Action::UsageError, {}, "", "", "--sheet takes one output file"},
        {{"--sheet"}, Action::UsageError, {}, "", "", "Missing value after '--sheet'."},
        {{"-C"}, Action::UsageError, {}, "", "", "Missing value after '-C'."},
        {{"-C", ""}, Action::UsageError, {}, "", "", "-C takes a folder"},
        {{"--bogus"}, Action::UsageError, {}, "", "", "Unknown option 'bogus'."},
        {{"--sheet", "a.pdf", "--colour"}, Action::UsageError, {}, "", "", "Unknown option 'colour'."},
        {{"--", "--sheet"}, Action::UsageError, {}, "", "", "extra operand '--sheet'"},
        // File names that are no valid UTF-8 stay the bytes they were, and so do words quoted
        // in a message.
        {{"-C", "d\xe9", "--sheet", "r\xe9sum\xe9.pdf", "caf\xe9.ini"},
         Action::Sheet,
         {"d\xe9"},
         "r\xe9sum\xe9.pdf",
         "caf\xe9.ini",
         ""},
        {{"--sheet", "caf\xc3\xa9.pdf"}, Action::Sheet, {}, "caf\xc3\xa9.pdf", "TVR01.ini", ""},
        {{"--sheet", "a.pdf", "b.ini", "c\xe9.ini"}, Action::UsageError, {}, "", "", "unexpected argument 'c\xe9.ini'"},
    };
    for (const Case& c : cases) {
        const QStringList arguments = args(c.arguments);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const WindowCommand command = readCommandLine(arguments);
        // A wrong action ends the whole test here, since the fields compared below mean something
        // only for the right one. The text is printed because it says why a row that should be
        // accepted was refused.
        ASSERT_EQ(command.action, c.action) << command.text.toStdString();
        if (c.action == Action::UsageError) {
            // Compared as Latin-1, one byte for each character: a stray byte E9 stands in the
            // message as U+00E9, and toLatin1 turns it back into E9, as the row has it.
            // toStdString would write UTF-8, the two bytes C3 A9, and the row would fail.
            EXPECT_EQ(command.text.toLatin1().toStdString(), c.usageError);
            // The file and folder columns of a refused row are fillers; nothing compares them.
            continue;
        }
        EXPECT_EQ(command.directories, c.directories);
        EXPECT_EQ(command.sheetFile, c.sheetFile);
        EXPECT_EQ(command.entriesFile, c.entriesFile);
    }
}

// Before the application object takes its options out: the help and the version win over
// anything, the sheet is seen among Qt's options, and nothing is refused yet.
TEST(WindowCommandLine, EarlyReadingSeesHelpVersionAndSheetAmongQtOptions) {
    // Only the action is expected, as this reading refuses nothing: {"--bogus", "extra"} is still
    // Window here, while readCommandLine makes a usage error of "--bogus".
    const std::pair<std::initializer_list<const char*>, Action> cases[] = {
        {{"-platform", "offscreen"}, Action::Window},
        {{"--bogus", "extra"}, Action::Window},
        {{"-style", "fusion", "--sheet", "out.pdf"}, Action::Sheet},
        {{"--sheet"}, Action::Sheet}, // refused later, without needing a display
        {{"--sheet=out.pdf", "-platform", "xcb"}, Action::Sheet},
        {{"--", "--sheet", "out.pdf"}, Action::Window},
        {{"--sheet", "out.pdf", "--help"}, Action::Help},
        {{"-platform", "xcb", "-h"}, Action::Help},
        {{"-C", "work", "--version", "--bogus"}, Action::Version},
        // Qt's options of one dash and a word are never read as one-letter options ("-h" in
        // "-stylesheet").
        {{"-stylesheet=look.qss"}, Action::Window},
        {{"-stylesheet", "look.qss", "-reverse", "-qwindowgeometry", "600x400+0+0"}, Action::Window},
        {{"-platformtheme", "xdgdesktopportal", "--sheet", "out.pdf"}, Action::Sheet},
        {{"-style", "fusion", "--package", "out.pdf", "cases.csv"}, Action::Package},
        {{"--package"}, Action::Package},                           // refused later, without needing a display
        {{"--package=out.pdf", "--sheet", "s.pdf"}, Action::Sheet}, // refused later: not both
        {{"--", "--package", "out.pdf"}, Action::Window},
        {{"--package", "out.pdf", "--version"}, Action::Version},
    };
    for (const auto& [words, action] : cases) {
        const QStringList arguments = args(words);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        // An EXPECT, so that one wrong row does not keep the later ones from being tried.
        EXPECT_EQ(readCommandLineEarly(arguments).action, action);
    }
}

// The package: OUT.pdf and CASES (which it needs), the title block as for the sheet, never both.
TEST(WindowCommandLine, ReadsThePackage) {
    // No action column: an empty usageError means that the row must give a Package, any other text
    // that it must be refused with exactly that message.
    struct PackageCase {
        std::initializer_list<const char*> arguments;
        std::vector<std::string> directories;
        const char* packageFile;
        const char* casesFile;
        // How many title block options the row gives: --calculation and --revision make 2. Their
        // texts are not compared in this test.
        std::size_t details;
        const char* usageError; // the message, for a UsageError
    };
    const PackageCase cases[] = {
        {{"--package", "p.pdf", "cases.csv"}, {}, "p.pdf", "cases.csv", 0, ""},
        {{"-C", "work", "--package=p.pdf", "-"}, {"work"}, "p.pdf", "-", 0, ""},
        {{"lines.csv", "--package", "r\xe9sum\xe9.pdf", "--calculation", "CW-1", "--revision", "B"},
         {},
         "r\xe9sum\xe9.pdf",
         "lines.csv",
         2,
         ""},
        {{"--package", "p.pdf"}, {}, "", "", 0, "--package takes a CASES file"},
        {{"--package", "p.pdf", "a.csv", "b.csv"}, {}, "", "", 0, "unexpected argument 'b.csv'"},
        {{"--package", "p.pdf", "--sheet", "s.pdf", "a.csv"},
         {},
         "",
         "",
         0,
         "--sheet and --package are given together"},
        {{"--package=", "a.csv"}, {}, "", "", 0, "--package takes one output file"},
        {{"--package", "a.pdf", "--package", "b.pdf", "a.csv"}, {}, "", "", 0, "--package takes one output file"},
        {{"--package", "p.pdf", "--date", "1", "--date", "2", "a.csv"}, {}, "", "", 0, "--date given twice"},
        {{"--project", "x"}, {}, "", "", 0, "--project is for --sheet or --package"},
    };
    for (const PackageCase& c : cases) {
        const QStringList arguments = args(c.arguments);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const WindowCommand command = readCommandLine(arguments);
        // Looks at the message's first character, so a row without an error needs "" and never a
        // null pointer.
        if (*c.usageError) {
            ASSERT_EQ(command.action, Action::UsageError);
            EXPECT_EQ(command.text.toLatin1().toStdString(), c.usageError);
            continue;
        }
        ASSERT_EQ(command.action, Action::Package) << command.text.toStdString();
        EXPECT_EQ(command.directories, c.directories);
        EXPECT_EQ(command.packageFile, c.packageFile);
        EXPECT_EQ(command.casesFile, c.casesFile);
        EXPECT_EQ(command.sheetDetails.size(), c.details);
    }
}

// The title block's texts are text, decoded from the user's encoding (UTF-8).
TEST(WindowCommandLine, TitleBlockTextsAreDecoded) {
    // The project's text is given as UTF-8 bytes: C3 A9 must come out as the one character U+00E9,
    // and E2 82 AC as U+20AC. File names differ: they keep their bytes.
    const WindowCommand command =
        readCommandLine(args({"--sheet", "out.pdf", "--project", "Caf\xc3\xa9 \xe2\x82\xac"}));
    ASSERT_EQ(command.action, Action::Sheet);
    // Has to stop the test when it fails, because the next line reads element 0.
    ASSERT_EQ(command.sheetDetails.size(), 1u);
    EXPECT_EQ(command.sheetDetails[0].second, QStringLiteral("Caf\u00e9 \u20ac"));
}

// --units with --sheet or --package: metric or us, else a usage error; not given, the sheet
// and the package take the remembered Sheet Details' units; without either it is a usage error.
TEST(WindowCommandLine, SheetAndPackageUnitsAreMetricOrUs) {
    const struct {
        std::initializer_list<const char*> arguments;
        Action action;
        // nullopt stands for --units not given. In a refused row it is a filler.
        std::optional<tavrin::UnitSystem> units;
        const char* usageError;
    } cases[] = {
        {{"--sheet", "out.pdf"}, Action::Sheet, std::nullopt, ""},
        {{"--sheet", "out.pdf", "--units=us"}, Action::Sheet, tavrin::UnitSystem::Us, ""},
        {{"--units", "metric", "--sheet=out.pdf", "case.ini"}, Action::Sheet, tavrin::UnitSystem::Metric, ""},
        {{"--package", "out.pdf", "cases.csv"}, Action::Package, std::nullopt, ""},
        {{"--package", "out.pdf", "--units=us", "cases.csv"}, Action::Package, tavrin::UnitSystem::Us, ""},
        {{"--units", "metric", "--package=out.pdf", "-"}, Action::Package, tavrin::UnitSystem::Metric, ""},
        {{"--sheet", "out.pdf", "--units=US"}, Action::UsageError, std::nullopt, "invalid argument 'US' for '--units'"},
        {{"--sheet", "out.pdf", "--units="}, Action::UsageError, std::nullopt, "invalid argument '' for '--units'"},
        {{"--package", "out.pdf", "--units=si", "cases.csv"},
         Action::UsageError,
         std::nullopt,
         "invalid argument 'si' for '--units'"},
        {{"--sheet", "out.pdf", "--units=us", "--units=us"}, Action::UsageError, std::nullopt, "--units given twice"},
        {{"--units=us"}, Action::UsageError, std::nullopt, "--units is for --sheet or --package"},
    };
    for (const auto& c : cases) {
        const WindowCommand command = readCommandLine(args(c.arguments));
        // Names the row by its last word, which needs at least one argument in every row; an empty
        // list would be read before its start.
        SCOPED_TRACE(*(c.arguments.end() - 1));
        EXPECT_EQ(command.action, c.action);
        if (*c.usageError) {
            // The messages of this table are plain ASCII, so their UTF-8 form equals the literal
            // and no Latin-1 step is needed.
            EXPECT_EQ(command.text.toStdString(), c.usageError);
            continue;
        }
        // An empty optional equals no unit system, so a reader that filled in metric by itself
        // would fail the rows without --units.
        EXPECT_EQ(command.units, c.units);
    }
}

TEST(WindowCommandLine, HelpNamesTheProgramAndListsEveryOption) {
    const WindowCommand help = readCommandLineEarly(args({"--help"}));
    ASSERT_EQ(help.action, Action::Help);
    const std::string text = help.text.toStdString();
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // when the text begins with the usage line and npos otherwise.
    EXPECT_EQ(text.rfind("Usage: tavrin [options] [ENTRIES | CASES]\n", 0), 0u) << text;
    // Each option is looked for together with the name of its value, so renaming <DIR> in the help
    // fails here too. A new option has to be added to this list by hand; its absence from the help
    // goes unnoticed otherwise.
    for (const char* option :
         {"-h, --help", "--version", "-C, --directory <DIR>", "--user-folder", "--sheet <OUT.pdf>",
          "--package <OUT.pdf>", "--project <TEXT>", "--calculation <TEXT>", "--revision <TEXT>",
          "--prepared-by <NAME>", "--checked-by <NAME>", "--date <TEXT>", "--units <UNITS>", "ENTRIES", "CASES"})
        EXPECT_NE(text.find(option), std::string::npos) << option << " in\n" << text;
}
