// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command line: what each argument list asks for, before the application object
// (Qt's own options still among the arguments) and after it.

#include <QStringList>
#include <gtest/gtest.h>

#include "app/WindowCommandLine.h"

using tavrin::app::readCommandLine;
using tavrin::app::readCommandLineEarly;
using tavrin::app::WindowCommand;
using Action = WindowCommand::Action;

namespace {

QStringList args(std::initializer_list<const char*> words) {
    QStringList list{QStringLiteral("/usr/bin/tavrin")};
    for (const char* word : words) list << QString::fromUtf8(word);
    return list;
}

struct Case {
    std::initializer_list<const char*> arguments;
    Action action;
    QStringList directories;
    const char* sheetFile;
    const char* entriesFile;
    const char* usageError; // the message, for a UsageError
};

} // namespace

TEST(WindowCommandLine, ReadsWhatTheArgumentsAskFor) {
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
    };
    for (const Case& c : cases) {
        const QStringList arguments = args(c.arguments);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const WindowCommand command = readCommandLine(arguments);
        ASSERT_EQ(command.action, c.action) << command.text.toStdString();
        if (c.action == Action::UsageError) {
            EXPECT_EQ(command.text.toStdString(), c.usageError);
            continue;
        }
        EXPECT_EQ(command.directories, c.directories);
        EXPECT_EQ(command.sheetFile.toStdString(), c.sheetFile);
        EXPECT_EQ(command.entriesFile, c.entriesFile);
    }
}

// Before the application object takes its options out: the help and the version win over
// anything, the sheet is seen among Qt's options, and nothing is refused yet.
TEST(WindowCommandLine, EarlyReadingSeesHelpVersionAndSheetAmongQtOptions) {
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
    };
    for (const auto& [words, action] : cases) {
        const QStringList arguments = args(words);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(readCommandLineEarly(arguments).action, action);
    }
}

TEST(WindowCommandLine, HelpNamesTheProgramAndListsEveryOption) {
    const WindowCommand help = readCommandLineEarly(args({"--help"}));
    ASSERT_EQ(help.action, Action::Help);
    const std::string text = help.text.toStdString();
    EXPECT_EQ(text.rfind("Usage: tavrin [options] [ENTRIES]\n", 0), 0u) << text;
    for (const char* option : {"-h, --help", "--version", "-C, --directory <DIR>", "--user-folder", "--sheet <OUT.pdf>",
                               "--project <TEXT>", "--calculation <TEXT>", "--revision <TEXT>", "--prepared-by <NAME>",
                               "--checked-by <NAME>", "--date <TEXT>", "ENTRIES"})
        EXPECT_NE(text.find(option), std::string::npos) << option << " in\n" << text;
}
