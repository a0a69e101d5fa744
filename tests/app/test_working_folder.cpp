// SPDX-License-Identifier: GPL-3.0-or-later
// -C DIR: the folder that the window and the sheet work in is a value; the process's own
// working folder is left as it was started.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/WorkingFolder.h"
#include "support/Fixtures.h"

using tavrin::app::workingFolder;

namespace {

std::vector<std::string> folders(std::initializer_list<std::string> names) { return names; }

TEST(WorkingFolder, EachFolderTakenFromTheOneBeforeWithoutEnteringAny) {
    tavrin::testing::ScratchDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    const std::filesystem::path started = std::filesystem::current_path();
    const struct {
        std::initializer_list<std::string> given;
        std::string folder;
    } cases[] = {
        {{}, "."},
        {{dir.path()}, dir.path()},
        {{dir.path(), "sub"}, dir.path() + "/sub"},
        {{"/", dir.path().substr(1)}, dir.path()},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const auto folder = workingFolder(folders(c.given));
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(folder) << said;
        EXPECT_EQ(*folder, c.folder);
        EXPECT_EQ(said, "");
        EXPECT_EQ(std::filesystem::current_path(), started);
    }
}

TEST(WorkingFolder, AFolderThatCannotBeEnteredIsSaidAsGiven) {
    tavrin::testing::ScratchDir dir;
    tavrin::testing::writeFile("case.ini", "x\r\n");
    const struct {
        std::initializer_list<std::string> given;
        std::string message;
    } cases[] = {
        {{dir.path(), "no such folder"}, "tavrin: no such folder: No such file or directory\n"},
        // Each folder is checked as it comes, also when a later one is named from the root.
        {{"no such folder", dir.path()}, "tavrin: no such folder: No such file or directory\n"},
        {{dir.path(), "case.ini"}, "tavrin: case.ini: Not a directory\n"},
        {{dir.file("case.ini") + "/sub"}, "tavrin: " + dir.file("case.ini") + "/sub: Not a directory\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(workingFolder(folders(c.given)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

} // namespace
