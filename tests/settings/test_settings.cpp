// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: its exact bytes, its line-reading rules, a save that never loses the old
// file, and the defaults.

#include <filesystem>

#include <gtest/gtest.h>

#include "data/VarConst.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// Eleven different texts, so that a field lost, repeated or swapped on the way through the file
// makes the comparison fail.
EntryTexts sample() { return {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10", "v11"}; }

TEST(SettingsFile, WritesElevenCrLfLinesInFieldOrder) {
    ScratchDir dir;
    EntryTexts e = defaultEntries("2", "TP304", '.');
    SaveSettings(dir.file(SettingsFileName), e);
    // The first and third lines are the size and grade passed in above; the others are fixed
    // defaults. Spelling out the bytes pins the order of the lines as well as the CR LF after the
    // last one, which a round trip through the program's own reader would not show.
    EXPECT_EQ(readFile(SettingsFileName),
              "2\r\nCarbon Steel\r\nTP304\r\nSTD\r\n0\r\n0.1\r\n1\r\n1\r\n0\r\n207\r\n70\r\n");
}

TEST(SettingsFile, RoundTripKeepsEveryTextExactly) {
    ScratchDir dir;
    EntryTexts e = sample();
    e.NominalSize = " 1 1/2 ";          // blanks on both sides
    e.Grade = "";                       // empty
    // The escape ends at the p, which is no hex digit. The byte 0xE9 alone is not valid UTF-8, so
    // this text comes back equal only if nothing on the way converts it.
    e.WallDesignation = "\xe9paisseur"; // a Latin-1 byte
    e.PipeLength = "not a number";
    SaveSettings(dir.file(SettingsFileName), e);
    EXPECT_TRUE(settingsFileExists(dir.file(SettingsFileName)));
    EntryTexts loaded;
    LoadSettings(dir.file(SettingsFileName), loaded);
    EXPECT_EQ(loaded, e);
}

TEST(SettingsFile, LineReadingRules) {
    // In the Ctrl-Z case the literal is split after \x1a because the c that follows is a hex digit
    // and would be read as part of the escape.
    struct Case {
        std::string what, content;
        std::vector<std::string> firstLines; // the rest must be empty
    } cases[] = {
        {"LF only", "a\nb\nc\n", {"a", "b", "c"}},
        {"last line without end", "a\r\nb", {"a", "b"}},
        {"lone CR dropped", "a\rb\r\nc", {"ab", "c"}},
        {"CR CR LF", "a\r\r\nb", {"a", "b"}},
        {"Ctrl-Z ends the file",
         "a\r\nb\x1a"
         "c\r\nd\r\n",
         {"a", "b"}},
        {"empty file", "", {}},
        {"blank lines stay", "\r\n\r\nx", {"", "", "x"}},
        {"three lines", "2\r\nStainless Steel\r\nTP316\r\n", {"2", "Stainless Steel", "TP316"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryTexts e = parseSettingsText(c.content);
        for (std::size_t i = 0; i < Entries.size(); ++i)
            EXPECT_EQ(e.*Entries[i].field, i < c.firstLines.size() ? c.firstLines[i] : "") << "line " << i + 1;
    }
}

TEST(SettingsFile, LinesAfterTheEleventhAreIgnored) {
    std::string content;
    // Two lines more than there are fields; checking the first and the last field shows that the
    // surplus shifts nothing.
    for (int i = 1; i <= 13; ++i) content += "line" + std::to_string(i) + "\r\n";
    EntryTexts e = parseSettingsText(content);
    EXPECT_EQ(e.NominalSize, "line1");
    EXPECT_EQ(e.AllowableStress, "line11");
}

TEST(SettingsFile, SaveOverAFolderFailsAndLeavesNothingBehind) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.file(SettingsFileName));
    try {
        SaveSettings(dir.file(SettingsFileName), sample());
        // FAIL() returns from the test instead of throwing, so the handler below does not catch
        // it.
        FAIL() << "save into a directory succeeded";
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
    EXPECT_FALSE(settingsFileExists(dir.file(SettingsFileName))); // a folder is not a settings file
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(SettingsFileName)));
    // Counts the entries directly inside the scratch folder; the one expected is the folder
    // standing in the file's place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
        << "a temporary file was left behind";
}

TEST(SettingsFile, LoadWithoutFileIsFileNotFound) {
    ScratchDir dir;
    EXPECT_FALSE(settingsFileExists(dir.file(SettingsFileName)));
    try {
        EntryTexts e;
        LoadSettings(dir.file(SettingsFileName), e);
        FAIL();
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

TEST(Defaults, TakeTheGivenListItems) {
    EntryTexts e = defaultEntries("", "", '.');
    EXPECT_EQ(e.NominalSize, "");
    EXPECT_EQ(e.Material, "Carbon Steel");
    EXPECT_EQ(e.Grade, "");
    EXPECT_EQ(e.WallDesignation, "STD");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::string>{e.InsulationThickness, e.InsulationDensity, e.FluidDensity, e.PipeLength,
                                        e.MaxDeflection, e.ElasticModulus, e.AllowableStress}),
              (std::vector<std::string>{"0", "0.1", "1", "1", "0", "207", "70"}));
}

TEST(Defaults, WriteTheUsersSeparator) {
    // Of the default texts only this one has a decimal part, so only here does the separator show.
    EXPECT_EQ(defaultEntries("2", "TP304", ',').InsulationDensity, "0,1");
    EXPECT_EQ(defaultEntries("2", "TP304", '.').InsulationDensity, "0.1");
}

} // namespace
