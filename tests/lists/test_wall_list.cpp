// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/VarConst.h"
#include "lists/Lists.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"
#include "support/Fixtures.h"

namespace tavrin {
namespace {

using testing::PipeRow;
using testing::ScratchDir;
using testing::writePipeFile;
using Texts = std::vector<std::string>;

// Checks the wall list offered for one pipe size. WallComboItems gathers the schedule,
// identification and wall thickness of the records whose size text matches, puts recognised
// designations and schedules first in a fixed order, and adds the remaining texts sorted by their
// numeric value. Those numbers are read with the decimal separator kept in ProgramState, so the
// same catalogue can give a list under one setting and an error under another. No build step is
// needed beforehand, as the catalogue or its records are passed with each call. The helper here
// leaves open the four fields that affect the result.
PipeRow pipe(const std::string& nps, const std::string& wall, const std::string& id, const std::string& schedule) {
    return PipeRow{nps, "60.3", wall, "5.44", "-", id, schedule};
}

// The size is the one asked for, and the rows may hold other sizes that must not show up in the
// items.
struct WallCase {
    const char* name;
    std::vector<PipeRow> rows;
    std::string size;
    Texts items;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallComboCases : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallComboCases, Items) {
    const WallCase& c = GetParam();
    ScratchDir dir;
    writePipeFile(c.rows);
    ProgramState state;
    EXPECT_EQ(WallComboItems(state, dir.catalogue(), c.size), c.items);
    // The same list from the records read beforehand, as a table of every size builds it.
    EXPECT_EQ(WallComboItems(state, CatalogueRead(dir.catalogue()).pipes(), c.size), c.items);
}

// A field is judged by its text and not by its column. In the case of keys from any field, the
// first record gives STD, SCH 80 and SCH 40, the second 3.2, SCH 40 and XS, and the third 1.5 and
// SCH 5S; nothing is merged, so SCH 40 appears twice. "40 " with its blank is no key, yet it
// converts to 40 and sorts between "1" and "41". A single leftover needs no sorting and is not
// converted, which is why "n/a" passes when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, WallComboCases,
    ::testing::Values(
        WallCase{"IdentificationsThenSchedulesInTableOrderThenThicknessesByValue",
                 {pipe("2", "5.54", "XS", "80"), pipe("2", "3.91", "STD", "40"), pipe("2", "2.77", "", "10S"),
                  pipe("2", "8.74", "", "160"), pipe("2", "11.07", "XXS", ""), pipe("2", "1.65", "-", "5S"),
                  pipe("2", "2.11", "", "5")},
                 "2",
                 {"STD", "XS", "XXS", "SCH 5", "SCH 5S", "SCH 10S", "SCH 40", "SCH 80", "SCH 160", "1.65", "2.11",
                  "2.77", "3.91", "5.54", "8.74", "11.07"}},
        WallCase{"EveryScheduleKeyInItsPlace",
                 {pipe("4", "", "", "160"), pipe("4", "", "", "140"), pipe("4", "", "", "120"),
                  pipe("4", "", "", "100"), pipe("4", "", "", "80S"), pipe("4", "", "", "80"), pipe("4", "", "", "60"),
                  pipe("4", "", "", "40S"), pipe("4", "", "", "40"), pipe("4", "", "", "30"), pipe("4", "", "", "20"),
                  pipe("4", "", "", "10S"), pipe("4", "", "", "10"), pipe("4", "", "", "5S"), pipe("4", "", "", "5"),
                  pipe("4", "", "", "XXS"), pipe("4", "", "", "XS"), pipe("4", "", "", "STD")},
                 "4",
                 {"STD", "XS", "XXS", "SCH 5", "SCH 5S", "SCH 10", "SCH 10S", "SCH 20", "SCH 30", "SCH 40", "SCH 40S",
                  "SCH 60", "SCH 80", "SCH 80S", "SCH 100", "SCH 120", "SCH 140", "SCH 160"}},
        WallCase{"OnlyRecordsOfExactlyThatSize",
                 {pipe("2 ", "9.1", "XS", "80"), pipe("3", "5.49", "STD", "40"), pipe("2", "3.91", "STD", "40"),
                  pipe("1/2", "2.77", "", "40")},
                 "2",
                 {"STD", "SCH 40", "3.91"}},
        WallCase{"UnknownSizeGivesNothing", {pipe("2", "3.91", "STD", "40")}, "2 1/2", {}},
        WallCase{"EmptySizeMatchesEmptyNps",
                 {pipe("", "3.91", "STD", "40"), pipe("2", "1", "XS", "")},
                 "",
                 {"STD", "SCH 40", "3.91"}},
        WallCase{"LowerCaseDesignationsUpperCasedThicknessesAsStored",
                 {pipe("2", "3.910", "std", "40s"), pipe("2", " 5.5e0", "xs", "xxs"), pipe("2", "2", "Xs", "10s")},
                 "2",
                 {"STD", "XS", "XS", "XXS", "SCH 10S", "SCH 40S", "2", "3.910", " 5.5e0"}},
        WallCase{"KeysAreTakenFromAnyField",
                 {pipe("2", "40", "80", "STD"), pipe("2", "XS", "40", "3.2"), pipe("2", "5s", "1.5", "")},
                 "2",
                 {"STD", "XS", "SCH 5S", "SCH 40", "SCH 40", "SCH 80", "1.5", "3.2"}},
        WallCase{"EveryOccurrenceListed",
                 {pipe("2", "3.91", "STD", "40"), pipe("2", "3.91", "STD", "40"), pipe("2", "3.91", "", "")},
                 "2",
                 {"STD", "STD", "SCH 40", "SCH 40", "3.91", "3.91", "3.91"}},
        WallCase{"EqualValuesKeepCatalogueOrder",
                 {pipe("2", "0.50", "", ""), pipe("2", "0.4", "", ""), pipe("2", "0.5", "", ""),
                  pipe("2", "5e-1", "", ""), pipe("2", "-0", "", ""), pipe("2", "0", "", "")},
                 "2",
                 {"-0", "0", "0.4", "0.50", "0.5", "5e-1"}},
        WallCase{
            "DashAndEmptyNeverListed",
            {pipe("2", "-", "-", "-"), pipe("2", "", "", ""), pipe("2", "-", "STD", ""), pipe("2", "1.2", "-", "")},
            "2",
            {"STD", "1.2"}},
        WallCase{
            "DashesDoNotCountAsSecondLeftover", {pipe("2", "n/a", "-", ""), pipe("2", "-", "", "-")}, "2", {"n/a"}},
        WallCase{"SingleLeftoverListedUnconverted",
                 {pipe("2", "n/a", "STD", "40"), pipe("2", "XS", "", "80")},
                 "2",
                 {"STD", "XS", "SCH 40", "SCH 80", "n/a"}},
        WallCase{"NearKeysAreThicknessTexts",
                 {pipe("2", "41", "", "40 "), pipe("2", "1", "", "")},
                 "2",
                 {"1", "40 ", "41"}}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// Each case needs at least two leftovers, because a single one is listed without conversion and
// would raise no error.
struct BadCase {
    const char* name;
    std::vector<PipeRow> rows;
    std::string badText;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class WallComboConvertErrors : public ::testing::TestWithParam<BadCase> {};

// With two or more leftovers every one is converted in collection order (schedule, then
// identification, then wall thickness of each record), and the first that is no number fails.
TEST_P(WallComboConvertErrors, FirstBadTextInCollectionOrderFails) {
    const BadCase& c = GetParam();
    ScratchDir dir;
    writePipeFile(c.rows);
    ProgramState state;
    try {
        WallComboItems(state, dir.catalogue(), "2");
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        // The message must carry the text as it stands in the record, which also proves which of
        // several bad texts was met first.
        EXPECT_EQ(std::string(e.what()), "'" + c.badText + "' is not a valid floating point value");
    }
}

// In the third case "1" converts, then the second record yields "bad1" from its schedule before
// "bad2" and "bad3", so "bad1" is named. "SCH 40" is how a recognised schedule is shown and not
// how a record spells it; together with 3.91 it makes two leftovers, and being collected first it
// fails.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, WallComboConvertErrors,
    ::testing::Values(
        BadCase{"BadThenGood", {pipe("2", "abc", "", ""), pipe("2", "1.0", "", "")}, "abc"},
        BadCase{"GoodThenBad", {pipe("2", "1.0", "STD", "40"), pipe("2", "1,5", "", "")}, "1,5"},
        BadCase{"FieldsInCollectionOrder", {pipe("2", "1", "", ""), pipe("2", "bad3", "bad2", "bad1")}, "bad1"},
        BadCase{"PrefixedScheduleIsNoKey", {pipe("2", "3.91", "", "SCH 40")}, "SCH 40"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(WallComboItems, ConvertsWithTheUsersSeparator) {
    ScratchDir dir;
    writePipeFile({pipe("2", "3,91", "", ""), pipe("2", "10,5", "", ""), pipe("2", "2,77", "", "")});
    ProgramState state;
    state.decimalSeparator = ',';
    Texts items;
    EXPECT_NO_THROW(items = WallComboItems(state, dir.catalogue(), "2"));
    // The order shows that values are compared: sorted as texts, "10,5" would come before "2,77".
    EXPECT_EQ(items, (Texts{"2,77", "3,91", "10,5"}));
    // Only the setting changes here, so the separator has to be looked up in the state at each
    // call.
    state.decimalSeparator = '.';
    EXPECT_THROW(WallComboItems(state, dir.catalogue(), "2"), ConvertError);
}

TEST(WallComboItems, CommaSeparatorStillSortsThicknessesWrittenWithThePoint) {
    ScratchDir dir;
    // With the comma set, both spellings must convert within one list: 2.77, 3.91 and 10.5. The
    // order by value again differs from the order of the texts.
    writePipeFile({pipe("2", "3.91", "", ""), pipe("2", "10,5", "", ""), pipe("2", "2.77", "", "")});
    ProgramState state;
    state.decimalSeparator = ',';
    Texts items;
    EXPECT_NO_THROW(items = WallComboItems(state, dir.catalogue(), "2"));
    EXPECT_EQ(items, (Texts{"2.77", "3.91", "10,5"}));
}

TEST(WallComboItems, ThousandsOfRecordsOfOneSizeComeOutAscendingAndComplete) {
    ScratchDir dir;
    std::vector<PipeRow> rows;
    // The remainder goes before the point and the quotient after it, so i = 1234 gives "34.12".
    // Values thus arrive far from sorted, and some are equal though spelled differently.
    for (int i = 5000; i >= 1; --i)
        rows.push_back(pipe("8", std::to_string(i % 100) + "." + std::to_string(i / 100), "", ""));
    // This record comes last in the catalogue, yet its two keys must lead the list. They account
    // for the two items beyond the 5000 thicknesses.
    rows.push_back(pipe("8", "", "STD", "40"));
    writePipeFile(rows);
    ProgramState state;
    Texts items = WallComboItems(state, dir.catalogue(), "8");
    ASSERT_EQ(items.size(), 5002u);
    EXPECT_EQ(items[0], "STD");
    EXPECT_EQ(items[1], "SCH 40");
    // Items 0 and 1 are no numbers, and item 2 is the first thickness. Starting at 3 keeps the
    // comparison with the previous item within the thicknesses.
    for (std::size_t i = 3; i < items.size(); ++i)
        ASSERT_LE(textToFloat(items[i - 1], '.'), textToFloat(items[i], '.')) << i;
    // Equal values stay in catalogue order: "0.50" (i = 5000) is collected before "0.5" (i = 500).
    auto first = std::find(items.begin(), items.end(), "0.50");
    auto second = std::find(items.begin(), items.end(), "0.5");
    // Both must be found before they are subtracted, since a distance measured from end() would
    // say nothing about their order.
    ASSERT_NE(first, items.end());
    ASSERT_NE(second, items.end());
    // No other i gives the value 0.5, so the two must be direct neighbours, and the sign of the
    // distance shows which came first.
    EXPECT_EQ(second - first, 1);
}

TEST(WallComboItems, MissingCatalogueIsAnInputOutputError) {
    ScratchDir dir;
    ProgramState state;
    // No pipe file was written to the scratch directory, so the error must come from opening the
    // catalogue, before a size is compared.
    try {
        WallComboItems(state, dir.catalogue(), "2");
        FAIL() << "no error";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_STREQ(e.what(), "File not found");
    }
}

} // namespace
} // namespace tavrin
