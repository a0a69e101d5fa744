// SPDX-License-Identifier: GPL-3.0-or-later
// An entries file opened on purpose: eleven lines by the settings file's line rules, no control
// byte, within 64 KiB; anything else is refused with what is wrong with it.

#include <string>

#include <gtest/gtest.h>

#include "runtime/RunTimeError.h"
#include "settings/EntriesFile.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;
using namespace std::string_literals;

namespace {

std::string lines(int count, const std::string& end = "\r\n") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "v" + std::to_string(i) + end;
    return text;
}

TEST(EntriesFile, TakesElevenLinesByTheLineRules) {
    const EntryTexts expected{"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10", "v11"};
    for (const std::string& content : {
             lines(11),          // as the program writes it
             lines(11, "\n"),    // LF line ends
             lines(10) + "v11",  // a last line without its end
             lines(11) + "\r\n", // a final empty line
             lines(11) + "\x1a", // a Ctrl-Z at the end
             lines(11) + "\x1a"
                         "garbage\x01\x02\n\n", // nothing after a Ctrl-Z is looked at
             "v1\r\r\n" + lines(11).substr(4),  // a stray CR is dropped, as at start
         }) {
        SCOPED_TRACE(content);
        EXPECT_EQ(entriesFileProblem(content), "");
        EXPECT_EQ(parseSettingsText(content), expected);
    }
    // Empty texts and Latin-1 bytes are entries like any other.
    EXPECT_EQ(entriesFileProblem("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\xb5\xe9\r\n"), "");
}

TEST(EntriesFile, RefusesWhatIsNoEntriesFile) {
    const struct {
        std::string content;
        std::string problem;
    } cases[] = {
        {"", "is empty"},
        {"\x1a" + lines(11), "is empty"},
        {lines(3), "has 3 lines, not eleven"},
        {"[General]\n", "has 1 line, not eleven"},
        {lines(10), "has 10 lines, not eleven"},
        {lines(12), "has 12 lines, not eleven"},
        {lines(11) + "\r\n\r\n", "has 13 lines, not eleven"},
        {lines(11) + "x", "has 12 lines, not eleven"},
        {"v1\r\nv\0"s + "2\r\n" + lines(9), "holds a NUL byte on line 2"},
        {lines(4) + "a\tb\r\n" + lines(6), "holds the control byte 0x09 on line 5"},
        {lines(4) + "\x7f" + lines(7), "holds the control byte 0x7F on line 5"},
        {lines(11) + "\x01", "holds the control byte 0x01 on line 12"},
        {std::string(MaxEntriesFileBytes + 1, 'x'), "is larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(entriesFileProblem(c.content), c.problem);
    }
    // Exactly the bound is taken.
    EXPECT_EQ(entriesFileProblem(lines(10) + std::string(MaxEntriesFileBytes - lines(10).size(), 'x')), "");
}

TEST(EntriesFile, ReadsAFileWithinTheBound) {
    ScratchDir dir;
    writeFile("case.ini", lines(11));
    EntriesFileRead read = readEntriesFile(dir.file("case.ini"));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.entries.AllowableStress, "v11");

    // A large file is read no further than just past the bound.
    writeFile("big.ini", std::string(3 * 1024 * 1024, 'x'));
    read = readEntriesFile(dir.file("big.ini"));
    EXPECT_EQ(read.problem, "is larger than 64 KiB");
    EXPECT_EQ(read.entries, EntryTexts{});

    EXPECT_THROW(readEntriesFile(dir.file("missing.ini")), InOutError);
    EXPECT_EQ(notEntriesFileMessage("/home/u/x.ini", "has 3 lines, not eleven"),
              "\"/home/u/x.ini\" is not an entries file (eleven lines, one entry text a line): it has 3 lines, "
              "not eleven.");
}

} // namespace
