// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/VarConst.h"
#include "lists/Lists.h"
#include "runtime/RunTimeError.h"
#include "support/Fixtures.h"

namespace tavrin {
namespace {

using testing::PipeRow;
using testing::RecordingSink;
using testing::ScratchDir;
using testing::writePipeFile;
using Texts = std::vector<std::string>;

// Checks how pipe records become one size list for carbon steel and one for stainless steel.
// InitSizeOrder fills the order table, BuildSizeLists sorts the sizes of the records into lists
// and counts held in ProgramState and reports the sizes it cannot place, and SizeComboItems then
// hands out the list for a material name. The order of these calls matters, and some tests leave
// out or repeat a step to pin down what then comes out. The helper here varies only size and
// schedule, the two fields these tests depend on.
PipeRow pipe(const std::string& nps, const std::string& schedule) {
    return PipeRow{nps, "60.3", "3.91", "5.44", "-", "", schedule};
}

// The expected order is written out by hand, so the tests do not take it from the table they
// check. It is not the order of the texts: "10" comes after "8", and "1 1/4" between "1" and "2".
const Texts AllSizes = {"1/8",   "1/4", "3/8", "1/2", "3/4", "1",  "1 1/4", "1 1/2", "2",  "2 1/2", "3",
                        "3 1/2", "4",   "5",   "6",   "8",   "10", "12",    "14",    "16", "18",    "20",
                        "22",    "24",  "26",  "28",  "30",  "32", "34",    "36",    "38", "40",    "42",
                        "44",    "46",  "48",  "52",  "56",  "60", "64",    "68",    "72", "76",    "80"};

TEST(SizeOrder, HoldsTheFortyFourSizesAscendingAndNothingElse) {
    ProgramState state;
    // Slot 70 lies beyond the 44 sizes, so this text disappears only if InitSizeOrder also clears
    // the slots it has no size for.
    state.SizeOrder[70] = "stale";
    InitSizeOrder(state);
    // The loop runs over the whole array and not just the 44 sizes, since a leftover text in a
    // later slot would be matched as a size.
    for (std::size_t slot = 0; slot < state.SizeOrder.size(); ++slot)
        EXPECT_EQ(state.SizeOrder[slot], slot < AllSizes.size() ? AllSizes[slot] : "") << "slot " << slot + 1;
}

// One catalogue with the outcome expected of it. The messages are compared as a sequence, so their
// order in a case matters as much as their texts.
struct BuildCase {
    const char* name;
    std::vector<PipeRow> rows;
    Texts carbon;
    Texts stainless;
    Texts messages;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class BuildSizeListsCases : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildSizeListsCases, ListsAndMessages) {
    const BuildCase& c = GetParam();
    ScratchDir dir;
    writePipeFile(c.rows);
    ProgramState state;
    InitSizeOrder(state);
    RecordingSink sink;
    BuildSizeLists(state, dir.catalogue(), sink);

    // The same lists from the records read beforehand, as a table of every size builds them.
    ProgramState fromRecords;
    InitSizeOrder(fromRecords);
    RecordingSink sinkFromRecords;
    BuildSizeLists(fromRecords, CatalogueRead(dir.catalogue()).pipes(), sinkFromRecords);
    // Lists and counts are separate fields that can disagree, as the test with the removed
    // catalogue shows, so both are compared.
    EXPECT_EQ(fromRecords.SizeLists, state.SizeLists);
    EXPECT_EQ(fromRecords.SizeCounts, state.SizeCounts);
    EXPECT_EQ(sinkFromRecords.messages, sink.messages);

    // A sink of its own keeps anything SizeComboItems reports apart from the messages of the
    // build, which are compared with the case below.
    RecordingSink none;
    EXPECT_EQ(SizeComboItems(state, CarbonSteel, none), c.carbon);
    EXPECT_EQ(SizeComboItems(state, StainlessSteel, none), c.stainless);
    // Index 0 belongs to carbon steel and index 1 to stainless steel.
    EXPECT_EQ(state.SizeCounts[0], c.carbon.size());
    EXPECT_EQ(state.SizeCounts[1], c.stainless.size());
    EXPECT_EQ(sink.messages, c.messages);
    EXPECT_TRUE(none.messages.empty());
}

// Carbon sizes are worked through before stainless ones, and each size is reported once per
// material. In the case of unknown sizes, "9", "4 1/2", "abc" and "7" (schedule STD) are carbon
// and come first in record order; "7" with 40S is stainless and is reported again at the end. The
// schedule must match exactly once upper-cased: "40s" is stainless, while "S40" and "80S " are
// carbon. Upper-casing leaves bytes outside ASCII alone, so "x\xe9" and "X\xc9" remain two sizes.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, BuildSizeListsCases,
    ::testing::Values(
        BuildCase{"Empty", {}, {}, {}, {}},
        BuildCase{"MixedOrderComesOutInTableOrder",
                  {pipe("10", "40"), pipe("1/2", "80"), pipe("80", ""), pipe("2", "STD"), pipe("1 1/2", "40"),
                   pipe("1/8", "10")},
                  {"1/8", "1/2", "1 1/2", "2", "10", "80"},
                  {},
                  {}},
        BuildCase{"DuplicatesListedOncePerMaterial",
                  {pipe("2", "40"), pipe("2", "80"), pipe("2", "40S"), pipe("2", "10S"), pipe("4", "40")},
                  {"2", "4"},
                  {"2"},
                  {}},
        BuildCase{
            "StainlessByUpperCasedScheduleOnly",
            {pipe("1", "40s"), pipe("2", "S40"), pipe("3", "5s"), pipe("4", "80S "), pipe("6", "10S"), pipe("8", "")},
            {"2", "4", "8"},
            {"1", "3", "6"},
            {}},
        BuildCase{"SizeOnlyInStainless", {pipe("3", "10S"), pipe("4", "40")}, {"4"}, {"3"}, {}},
        BuildCase{"EmptySizeTextContributesNothing", {pipe("", "40"), pipe("", "40S"), pipe("6", "40")}, {"6"}, {}, {}},
        BuildCase{
            "TrailingBlankIsReportedWithTheBlank", {pipe("2 ", "40"), pipe("2", "40")}, {"2"}, {}, {"Error #1.2 "}},
        BuildCase{"UnknownSizesUpperCasedCarbonCheckedFirst",
                  {pipe("7", "40S"), pipe("9", "40"), pipe("4 1/2", "80"), pipe("abc", "10"), pipe("9", "80"),
                   pipe("1/2", "40S"), pipe("7", "STD")},
                  {},
                  {"1/2"},
                  {"Error #1.9", "Error #1.4 1/2", "Error #1.ABC", "Error #1.7", "Error #1.7"}},
        BuildCase{"LetterCaseVariantsAreOneSize",
                  {pipe("std", "40"), pipe("STD", "80"), pipe("Std", "40s"), pipe("abcdefghij", "40"),
                   pipe("x\xe9", "40"), pipe("X\xc9", "40"), pipe("ABCDEFGHIJ", "5s")},
                  {},
                  {},
                  {"Error #1.STD", "Error #1.ABCDEFGHIJ", "Error #1.X\xe9", "Error #1.X\xc9", "Error #1.STD",
                   "Error #1.ABCDEFGHIJ"}},
        // Two sizes whose 32-bit hashes in the size table agree (found by search), so that their
        // slots' tags agree too: only comparing the texts tells them apart.
        BuildCase{"SizesOfOneHashStayTwo",
                  {pipe("QNTENMK", "40"), pipe("ANX9QU0", "40"), pipe("anx9qu0", "80")},
                  {},
                  {},
                  {"Error #1.QNTENMK", "Error #1.ANX9QU0"}}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

TEST(BuildSizeLists, EverySizeOfTheTableIsOrderedFromAReversedCatalogue) {
    ScratchDir dir;
    std::vector<PipeRow> rows;
    // Schedule 40S puts all the sizes in the stainless list, and the reversed rows make sure that
    // the order checked below comes from the table and not from the catalogue.
    for (auto it = AllSizes.rbegin(); it != AllSizes.rend(); ++it) rows.push_back(pipe(*it, "40S"));
    writePipeFile(rows);
    ProgramState state;
    InitSizeOrder(state);
    RecordingSink sink;
    BuildSizeLists(state, dir.catalogue(), sink);
    EXPECT_EQ(SizeComboItems(state, StainlessSteel, sink), AllSizes);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(BuildSizeLists, HasNoRecordLimit) {
    ScratchDir dir;
    // The two carbon and stainless sizes that differ from "2" sit at index 1800 and at the very
    // last index, 1999, so a reader that stopped early would lose one or both.
    std::vector<PipeRow> rows(2000, pipe("2", "40"));
    rows[1800] = pipe("80", "80S");
    rows[1999] = pipe("1/8", "5");
    writePipeFile(rows);
    ProgramState state;
    InitSizeOrder(state);
    RecordingSink sink;
    BuildSizeLists(state, dir.catalogue(), sink);
    EXPECT_EQ(SizeComboItems(state, CarbonSteel, sink), (Texts{"1/8", "2"}));
    EXPECT_EQ(SizeComboItems(state, StainlessSteel, sink), (Texts{"80"}));
}

// Many distinct sizes, each in both letter cases, among the table's: each is listed or reported
// once, in the order of its first record.
TEST(BuildSizeLists, ThousandsOfDistinctSizesInEitherLetterCase) {
    ScratchDir dir;
    std::vector<PipeRow> rows;
    Texts expected;
    for (int i = 0; i < 3000; ++i) {
        rows.push_back(pipe("u" + std::to_string(i), "40"));
        expected.push_back("Error #1.U" + std::to_string(i));
        // With i up to 2999 this adds 50 rows, for i / 60 from 0 to 49. The remainder by 44 covers
        // all the table's sizes and repeats the first six, which must still be listed once.
        if (i % 60 == 0) rows.push_back(pipe(AllSizes[static_cast<std::size_t>(i / 60) % AllSizes.size()], "40"));
    }
    // The second round runs backwards in the other letter case. If a repeat were taken as a new
    // size, or moved the first one, the messages would no longer match the expected order.
    for (int i = 2999; i >= 0; --i) rows.push_back(pipe("U" + std::to_string(i), "40"));
    writePipeFile(rows);
    ProgramState state;
    InitSizeOrder(state);
    RecordingSink sink;
    BuildSizeLists(state, dir.catalogue(), sink);
    EXPECT_EQ(sink.messages, expected);
    RecordingSink none;
    EXPECT_EQ(SizeComboItems(state, CarbonSteel, none), AllSizes);
}

// More distinct sizes than the table made for a catalogue's records holds (it is made for at
// most 2^18 sizes, rounded up to a power of two; past half a million it grows while records are
// being taken): each size is still reported once, and a size seen before the growth is known
// after it.
TEST(BuildSizeLists, MoreDistinctSizesThanTheTableIsFirstMadeFor) {
    // This is above 2^19 = 524288, so the distinct sizes alone exceed half a million.
    constexpr int Sizes = 530000;
    std::vector<PipeRecord> records;
    records.reserve(2 * Sizes);
    for (int i = 0; i < Sizes; ++i) records.push_back(testing::makePipe(pipe("s" + std::to_string(i), "40")));
    // These 530 repeats in upper case come after all the distinct sizes, hence after the growth,
    // and must add no message. They reach back to sizes taken both early and late.
    for (int i = 0; i < Sizes; i += 1000) records.push_back(testing::makePipe(pipe("S" + std::to_string(i), "40")));
    records.push_back(testing::makePipe(pipe("2", "40")));
    ProgramState state;
    InitSizeOrder(state);
    RecordingSink sink;
    // The records are passed in directly, so no catalogue file of this length has to be written
    // and read.
    BuildSizeLists(state, records, sink);
    // The count has to hold before front() and back() are used, because calling them on an empty
    // vector is undefined.
    ASSERT_EQ(sink.messages.size(), std::size_t{Sizes});
    EXPECT_EQ(sink.messages.front(), "Error #1.S0");
    EXPECT_EQ(sink.messages.back(), "Error #1.S" + std::to_string(Sizes - 1));
    EXPECT_EQ(state.SizeLists[0], Texts{"2"});
}

// InitSizeOrder is left out on purpose. No slot then matches a size, so both counts are zero and
// both sizes are reported, the carbon "2" ahead of the stainless "1".
TEST(BuildSizeLists, WithoutSizeOrderEverySizeIsReported) {
    ScratchDir dir;
    writePipeFile({pipe("2", "40"), pipe("1", "40S")});
    ProgramState state;
    RecordingSink sink;
    BuildSizeLists(state, dir.catalogue(), sink);
    EXPECT_EQ(state.SizeCounts, (std::array<std::uint32_t, 2>{0, 0}));
    EXPECT_EQ(sink.messages, (Texts{"Error #1.2", "Error #1.1"}));
}

// An order table other than the standard one: a size takes the first slot of its exact text; a
// text in lower case or longer than a size field matches no upper-cased size.
TEST(BuildSizeLists, SizesTakeTheFirstSlotOfTheirExactTextInAnEditedOrderTable) {
    ScratchDir dir;
    writePipeFile({pipe("2", "40"), pipe("abc", "40"), pipe("4", "40"), pipe("abcdefghij", "40"), pipe("xyz", "40"),
                   pipe("abc", "40S")});
    ProgramState state;
    state.SizeOrder[0] = "4";
    state.SizeOrder[1] = "abc";
    state.SizeOrder[2] = "ABC";
    state.SizeOrder[3] = "4";
    state.SizeOrder[4] = "ABCDEFGHIJK";
    state.SizeOrder[5] = "2";
    state.SizeOrder[99] = "xyz";
    state.SizeOrder[98] = "XYZ";
    RecordingSink sink;
    BuildSizeLists(state, dir.catalogue(), sink);
    RecordingSink none;
    // "4" stands in slots 0 and 3 but is listed once, at the first. "abc" is looked up as "ABC",
    // so it skips slot 1 and takes slot 2, and "xyz" takes slot 98 rather than 99 in the same way.
    // "ABCDEFGHIJ" is only the beginning of the text in slot 4, which is not a match, so it is
    // reported.
    EXPECT_EQ(SizeComboItems(state, CarbonSteel, none), (Texts{"4", "ABC", "2", "XYZ"}));
    EXPECT_EQ(SizeComboItems(state, StainlessSteel, none), (Texts{"ABC"}));
    EXPECT_EQ(sink.messages, (Texts{"Error #1.ABCDEFGHIJ"}));
}

TEST(BuildSizeLists, MissingCatalogueThrowsAndKeepsTheCounts) {
    ScratchDir dir;
    ProgramState state;
    InitSizeOrder(state);
    RecordingSink sink;
    try {
        BuildSizeLists(state, dir.catalogue(), sink);
        FAIL() << "no error";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_STREQ(e.what(), "File not found");
    }
    // No build has succeeded yet, so the counts are still zero and the list is empty rather than
    // an error.
    EXPECT_EQ(SizeComboItems(state, CarbonSteel, sink), Texts{});

    // A later failed build empties the lists but the counts stay, so the box gets that many
    // empty items.
    writePipeFile({pipe("2", "40"), pipe("4", "40"), pipe("6", "10S")});
    BuildSizeLists(state, dir.catalogue(), sink);
    // The build just before left counts of 2 and 1. Removing the file makes the next one throw,
    // and those counts must outlive it.
    std::filesystem::remove(dir.file(PipeDataFileName));
    EXPECT_THROW(BuildSizeLists(state, dir.catalogue(), sink), InOutError);
    EXPECT_EQ(state.SizeCounts, (std::array<std::uint32_t, 2>{2, 1}));
    EXPECT_EQ(SizeComboItems(state, CarbonSteel, sink), (Texts{"", ""}));
    EXPECT_EQ(SizeComboItems(state, StainlessSteel, sink), (Texts{""}));
    EXPECT_TRUE(sink.messages.empty());
}

// An absent value marks an unknown material and comes with one "Error #2." message. It differs
// from an empty list, which is a valid answer for a known material. Letter case and a trailing
// blank are enough to make a name unknown.
TEST(SizeComboItems, OnlyTheExactMaterialNamesChooseAList) {
    ScratchDir dir;
    writePipeFile({pipe("2", "40"), pipe("3", "40S")});
    ProgramState state;
    InitSizeOrder(state);
    RecordingSink build;
    // The build gets its own sink, so that the sinks made for the cases below hold only what
    // SizeComboItems reports.
    BuildSizeLists(state, dir.catalogue(), build);

    struct Case {
        std::string material;
        std::optional<Texts> items;
    };
    const std::vector<Case> cases = {
        {"Carbon Steel", Texts{"2"}},      {"Stainless Steel", Texts{"3"}}, {"carbon steel", std::nullopt},
        {"STAINLESS STEEL", std::nullopt}, {"Carbon Steel ", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(SizeComboItems(state, c.material, sink), c.items) << '"' << c.material << '"';
        EXPECT_EQ(sink.messages, c.items ? Texts{} : Texts{"Error #2."}) << '"' << c.material << '"';
    }
}

// Before a build the known materials give an empty list without a message, so a caller can tell
// this from an unknown material.
TEST(SizeComboItems, BeforeAnyBuildListsNothing) {
    ProgramState state;
    RecordingSink sink;
    EXPECT_EQ(SizeComboItems(state, CarbonSteel, sink), Texts{});
    EXPECT_EQ(SizeComboItems(state, StainlessSteel, sink), Texts{});
    EXPECT_TRUE(sink.messages.empty());
}

} // namespace
} // namespace tavrin
