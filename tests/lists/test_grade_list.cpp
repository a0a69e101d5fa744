// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/VarConst.h"
#include "lists/Lists.h"
#include "runtime/RunTimeError.h"
#include "support/Fixtures.h"

namespace tavrin {
namespace {

using testing::AlloyRow;
using testing::ScratchDir;
using testing::writeAlloyFile;
using Texts = std::vector<std::string>;

// Builds small alloy files and checks the grade list read from them: names keep file order, only
// neighbouring equal texts merge, and an absent file raises an error.
TEST(GradeComboItems, ConsecutiveRepeatsMerged) {
    struct Case {
        Texts names;
        Texts items;
    };
    // Texts must match exactly to merge, so "316L", "316l" and "316L " stay three items. Empty
    // names at the start vanish, while a later run of them gives one empty item: "", "", "A", "",
    // "" becomes "A", "".
    const std::vector<Case> cases = {
        {{}, {}},
        {{"A", "A", "B", "A"}, {"A", "B", "A"}},
        {{"316L", "316l", "316L "}, {"316L", "316l", "316L "}},
        {{"", "", "A", "", ""}, {"A", ""}},
        {{"", "B"}, {"B"}},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        std::vector<AlloyRow> rows;
        for (const std::string& name : c.names) rows.push_back(AlloyRow{name, "1.5", "spare " + name});
        writeAlloyFile(rows);
        EXPECT_EQ(GradeComboItems(dir.catalogue()), c.items) << ::testing::PrintToString(c.names);
    }
}

TEST(GradeComboItems, ReadsTheAlloyFileAsItIsAtEachCall) {
    ScratchDir dir;
    writeAlloyFile({{"304", "0"}, {"316", "2.5"}});
    // Both calls use this one object, so a list remembered from the first would still show 304 and
    // 316.
    const Catalogue catalogue = dir.catalogue();
    EXPECT_EQ(GradeComboItems(catalogue), (Texts{"304", "316"}));
    writeAlloyFile({{"321", "1"}});
    EXPECT_EQ(GradeComboItems(catalogue), Texts{"321"});
}

TEST(GradeComboItems, MissingAlloyFileIsAnInputOutputError) {
    ScratchDir dir;
    try {
        GradeComboItems(dir.catalogue());
        FAIL() << "no error";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_STREQ(e.what(), "File not found");
    }
}

} // namespace
} // namespace tavrin
