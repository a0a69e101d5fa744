// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet details file: the text Qt's INI settings wrote for earlier versions reads as it
// did, every text survives a write and a read, and a file or field past its bound gives nothing
// but the reason.

#include <string>

#include <gtest/gtest.h>

#include "settings/SheetDetailsText.h"

using namespace tavrin;

namespace {

SheetDetailTexts texts(std::string project, std::string calculation, std::string revision, std::string preparedBy,
                       std::string checkedBy, std::string date) {
    return {project, calculation, revision, preparedBy, checkedBy, date};
}

} // namespace

// Written by Qt 6's QSettings (IniFormat) for the six values below, byte for byte.
TEST(SheetDetailsText, WritesAndReadsWhatQtsIniSettingsWrite) {
    const std::string qtWrote = "[sheet]\n"
                                "calculation=Caf\xc3\xa9 \\\"q\\\" \\\\back\n"
                                "checked_by=tab\\there\\x1\\x46\n"
                                "date=\n"
                                "prepared_by=\"a=b;c\"\n"
                                "project=\" lead, trail \"\n"
                                "revision=@@at\n";
    const SheetDetailTexts values = texts(" lead, trail ", "Caf\xc3\xa9 \"q\" \\back", "@at", "a=b;c",
                                          "tab\there\x01"
                                          "F",
                                          "");
    const SheetDetailsRead read = parseSheetDetails(qtWrote);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.texts, values);
    EXPECT_EQ(sheetDetailsText(values), qtWrote);
}

TEST(SheetDetailsText, ReadsTheGroupOnlyAndPassesOverWhatItDoesNotKnow) {
    const struct {
        const char* what;
        std::string text;
        SheetDetailTexts expected;
    } cases[] = {
        {"CR LF lines, blanks around keys and values", "[sheet]\r\n project = Plant 4 \r\ndate=2026\r\n",
         texts("Plant 4", "", "", "", "", "2026")},
        {"other groups and unknown keys", "[other]\nproject=no\n[sheet]\nrevision=B\ncolour=red\n[more]\ndate=no\n",
         texts("", "", "B", "", "", "")},
        {"comments, lines without a value, a key given twice", "[sheet]\n; note\nstray line\nproject=a\nproject=b\n",
         texts("b", "", "", "", "", "")},
        {"nothing before a group", "project=outside\n", texts("", "", "", "", "", "")},
        {"an empty file", "", texts("", "", "", "", "", "")},
        {"an invalid value", "[sheet]\nproject=@Invalid()\n", texts("", "", "", "", "", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetDetailsRead read = parseSheetDetails(c.text);
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.texts, c.expected);
    }
}

TEST(SheetDetailsText, EveryTextSurvivesAWriteAndARead) {
    std::string everyByte;
    for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
    const SheetDetailTexts values = texts(everyByte.substr(0, 250),
                                          std::string("nul\0"
                                                      "0 inside",
                                                      11),
                                          "  ", "\"", "@@", "=;, \\x41");
    const SheetDetailsRead read = parseSheetDetails(sheetDetailsText(values));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.texts, values);
}

TEST(SheetDetailsText, PastItsBoundsNothingIsTaken) {
    const std::string e = "\xc3\xa9"; // one character in two bytes
    std::string atBound;
    for (std::size_t n = 0; n < MaxSheetDetailCharacters; ++n) atBound += e;
    SheetDetailsRead read = parseSheetDetails("[sheet]\nrevision=B\nproject=" + atBound + "\n");
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.texts[0], atBound);

    read = parseSheetDetails("[sheet]\nrevision=B\nchecked_by=" + atBound + "x\n");
    EXPECT_EQ(read.problem, "the field checked_by is longer than 300 characters");
    EXPECT_EQ(read.texts, SheetDetailTexts{});

    read = parseSheetDetails("[sheet]\nrevision=B\n;" + std::string(MaxSheetDetailsBytes, ' ') + "\n");
    EXPECT_EQ(read.problem, "the file is larger than 64 KiB");
    EXPECT_EQ(read.texts, SheetDetailTexts{});
}

// The sheet's units: written last, after the six fields, and read back; a file of an earlier
// version has none (the sheet is then a metric one), and a value past a word's length is not
// taken. The fields read as they did either way.
TEST(SheetDetailsText, UnitsAreWrittenLastAndReadBack) {
    const SheetDetailTexts values = texts("Plant 4", "CW-1", "B", "", "", "2026-05-01");
    const std::string written = sheetDetailsText(values, {true, true, true, true, true, true}, "us");
    EXPECT_EQ(written, "[sheet]\ncalculation=CW-1\nchecked_by=\ndate=2026-05-01\nprepared_by=\nproject=Plant 4\n"
                       "revision=B\nunits=us\n");
    SheetDetailsRead read = parseSheetDetails(written);
    EXPECT_EQ(read.units, "us");
    EXPECT_EQ(read.texts, values);

    read = parseSheetDetails(sheetDetailsText(values));
    EXPECT_EQ(read.units, "");
    EXPECT_EQ(read.texts, values);

    read = parseSheetDetails("[sheet]\n units = metric \nproject=P\n");
    EXPECT_EQ(read.units, "metric");
    EXPECT_EQ(read.texts[0], "P");
    read = parseSheetDetails("[sheet]\nunits=" + std::string(17, 'u') + "\n");
    EXPECT_EQ(read.units, "");
    read = parseSheetDetails("[other]\nunits=us\n");
    EXPECT_EQ(read.units, "");
    // A refused file gives no units either.
    read = parseSheetDetails("[sheet]\nunits=us\nproject=" + std::string(MaxSheetDetailCharacters + 1, 'x') + "\n");
    EXPECT_NE(read.problem, "");
    EXPECT_EQ(read.units, "");
}
