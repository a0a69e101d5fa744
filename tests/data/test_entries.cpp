// SPDX-License-Identifier: GPL-3.0-or-later
// The entry table and the grade rule.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/Entries.h"

using namespace tavrin;

namespace {

// Every later loop over the table relies on this: an entry listed twice, or one left out,
// would silently drop a text from the settings file and the window.
TEST(EntryTable, EachFieldControlAndCaptionOnce) {
    EntryTexts marked;
    std::set<std::string_view> controls, captions;
    for (const Entry& entry : Entries) {
        EXPECT_EQ(marked.*entry.field, "") << entry.control << " shares its field";
        marked.*entry.field = std::string(entry.control);
        controls.insert(entry.control);
        captions.insert(entry.caption);
    }
    EXPECT_EQ(controls.size(), EntryTexts::Count);
    EXPECT_EQ(captions.size(), EntryTexts::Count);
    EXPECT_EQ(marked, (EntryTexts{"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "Edit2", "Edit3", "Edit4",
                                  "Edit5", "Edit1", "Edit6", "Edit7"}));
}

TEST(GradeRule, EnabledForEveryMaterialTextButTheFirstItemExactly) {
    EXPECT_EQ(MaterialItems.front(), CarbonSteel);
    EXPECT_FALSE(gradeBoxEnabled("Carbon Steel"));
    for (const char* text : {"Stainless Steel", "", "carbon steel", "Carbon Steel ", " Carbon Steel"})
        EXPECT_TRUE(gradeBoxEnabled(text)) << '"' << text << '"';
}

} // namespace
