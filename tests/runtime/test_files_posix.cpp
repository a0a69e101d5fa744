// SPDX-License-Identifier: GPL-3.0-or-later
// What replacing a file keeps and undoes on a POSIX system: the file's mode, and a write cut
// short by a file size limit (a signal and a resource limit of the process).
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/RunTimeError.h"
#include "runtime/TextFile.h"
#include "support/Fixtures.h"

using namespace tavrin;
using tavrin::testing::inScratch;
using tavrin::testing::readFile;
using tavrin::testing::ScratchDir;
using tavrin::testing::scratchEntries;
using tavrin::testing::writeFile;

namespace {} // namespace

TEST(ReplaceFileSafely, KeepsTheModeOfTheFileItReplaces) {
    ScratchDir dir;
    replaceFileSafely(inScratch("TVR01.ini"), "first\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(inScratch("TVR01.ini").c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);

    ASSERT_EQ(::chmod(inScratch("TVR01.ini").c_str(), 0640), 0);
    replaceFileSafely(inScratch("TVR01.ini"), "second, longer\r\n");
    EXPECT_EQ(readFile("TVR01.ini"), "second, longer\r\n");
    ASSERT_EQ(::stat(inScratch("TVR01.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(scratchEntries(), std::vector<std::string>{"TVR01.ini"});
}

TEST(ReplaceFileSafely, AFailedWriteKeepsTheOldFileAndRemovesTheTemporaryOne) {
    ScratchDir dir;
    writeFile("TVR01.ini", "old content\r\n");
    // A file size limit makes the write of the temporary file fail half-way (EFBIG).
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool failed = false;
    try {
        replaceFileSafely(inScratch("TVR01.ini"), std::string(1000, 'n'));
    } catch (const InOutError& e) {
        failed = true;
        EXPECT_EQ(e.code(), EFBIG);
        EXPECT_EQ(std::string(e.what()), "I/O error " + std::to_string(EFBIG));
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(readFile("TVR01.ini"), "old content\r\n");
    EXPECT_EQ(scratchEntries(), std::vector<std::string>{"TVR01.ini"});
}
