// SPDX-License-Identifier: GPL-3.0-or-later
// A settings save that fails keeps the previous "TVR01.ini" byte for byte and leaves nothing
// else behind: a folder and file that may not be written (even where the file itself may be),
// a file system that is full, and a write that the system cuts short. A link is saved through.
// Loading refuses a named pipe without waiting on it, and a load that fails part-way keeps
// what it read.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include <gtest/gtest.h>

#include "data/VarConst.h"
#include "faults/SmallFileSystem.h"
#include "faults/Unprivileged.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;
namespace fs = std::filesystem;

namespace {

// The previous file: eleven lines, not what the failing save writes.
const std::string PreviousFile = "2\r\nCarbon Steel\r\nTP304\r\nSTD\r\n0\r\n0.1\r\n1\r\n1\r\n0\r\n207\r\n70\r\n";

EntryTexts newEntries(std::size_t padding = 0) {
    EntryTexts e = defaultEntries("3", "TP316", '.');
    e.PipeLength = "12.5" + std::string(padding, ' ');
    return e;
}

// The names in a folder of the test's scratch folder, or in the scratch folder itself.
std::vector<std::string> folderContent(const std::string& folder = "") {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? scratchFolder() : inScratch(folder)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Saves into the settings file of the scratch folder, or of `folder` in it.
std::string saveAndReport(const EntryTexts& entries, const std::string& folder = "") {
    try {
        SaveSettings(inScratch(folder.empty() ? SettingsFileName : folder + "/" + SettingsFileName), entries);
        return "saved";
    } catch (const InOutError& e) {
        return e.what();
    }
}

} // namespace

// Each case: the rights of the folder and of the previous file, as the unprivileged user sees
// them (both belong to the test's own user, who is root in CI, so the child is a stranger).
struct ReadOnlyCase {
    const char* what;
    fs::perms folder;
    fs::perms file;
};

class SettingsSaveDenied : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(SettingsSaveDenied, KeepsThePreviousFileWhole) {
    const ReadOnlyCase c = GetParam();
    ScratchDir dir;
    writeFile(SettingsFileName, PreviousFile);
    const auto previousMtime = fs::last_write_time(inScratch(SettingsFileName));
    fs::permissions(inScratch(SettingsFileName), c.file);
    fs::permissions(dir.path(), c.folder);
    if (!childDropsRoot()) {
        // Not root: the child is this very user, so the rights must be taken from the owner.
        fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
        if (c.file == (fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read))
            fs::permissions(inScratch(SettingsFileName), fs::perms::owner_write, fs::perm_options::remove);
    }

    const ChildOutcome child = runWithPermissionsEnforced([] { return saveAndReport(newEntries()); });
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    if (!child.ran) GTEST_SKIP() << "cannot run the save without root's rights: " << child.skipReason;

    EXPECT_EQ(child.text, "File access denied");
    EXPECT_EQ(readFile(SettingsFileName), PreviousFile);
    EXPECT_EQ(fs::last_write_time(inScratch(SettingsFileName)), previousMtime);
    EXPECT_EQ(folderContent(), std::vector<std::string>{SettingsFileName});
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsSaveDenied,
                         ::testing::Values(
                             // Nobody may write the folder or the file.
                             ReadOnlyCase{"ReadOnlyFolderAndFile",
                                          fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec,
                                          fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}),
                         [](const auto& info) { return std::string(info.param.what); });

// The file may be written, but nothing may be made beside it: the save fails as a folder
// without write access does, and the file is left as it was, never rewritten in place (where a
// failure part-way would leave it cut short).
TEST(SettingsSave, WritableFileInReadOnlyFolderIsRefusedAndKept) {
    ScratchDir dir;
    writeFile(SettingsFileName, PreviousFile);
    const fs::perms fileRights = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    fs::permissions(inScratch(SettingsFileName), fileRights);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    if (!childDropsRoot()) fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);

    const ChildOutcome child = runWithPermissionsEnforced([] { return saveAndReport(newEntries()); });
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    if (!child.ran) GTEST_SKIP() << "cannot run the save without root's rights: " << child.skipReason;

    EXPECT_EQ(child.text, "File access denied");
    EXPECT_EQ(readFile(SettingsFileName), PreviousFile);
    EXPECT_EQ(fs::status(inScratch(SettingsFileName)).permissions(), fileRights);
    EXPECT_EQ(folderContent(), std::vector<std::string>{SettingsFileName});
}

// A settings file that is a symbolic link (to a file kept elsewhere, say): the file it points
// to gets the new content and keeps its mode, and the link stays.
TEST(SettingsSave, ThroughASymbolicLink) {
    ScratchDir dir;
    fs::create_directory(inScratch("kept"));
    writeFile("kept/tavrin.ini", PreviousFile);
    fs::permissions(inScratch("kept/tavrin.ini"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("kept/tavrin.ini", inScratch(SettingsFileName));

    EXPECT_EQ(saveAndReport(newEntries()), "saved");
    ASSERT_TRUE(fs::is_symlink(inScratch(SettingsFileName)));
    EXPECT_EQ(fs::read_symlink(inScratch(SettingsFileName)), fs::path("kept/tavrin.ini"));
    EXPECT_EQ(readFile("kept/tavrin.ini"), settingsFileText(newEntries()));
    EXPECT_EQ(fs::status(inScratch("kept/tavrin.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folderContent(), (std::vector<std::string>{SettingsFileName, "kept"}));
    EXPECT_EQ(folderContent("kept"), std::vector<std::string>{"tavrin.ini"});
}

// A tiny file system of its own, filled up before the save.
TEST(SettingsSaveFault, FullFileSystemKeepsThePreviousFile) {
    ScratchDir dir;
    const SmallFileSystem small("small", 64 * 1024);
    if (!small.mounted()) GTEST_SKIP() << small.skipReason();
    writeFile("small/" + SettingsFileName, PreviousFile);
    ASSERT_TRUE(small.fill()) << "the file system did not fill up";

    EXPECT_EQ(saveAndReport(newEntries(16 * 1024), "small"), "Disk full");
    EXPECT_EQ(readFile("small/" + SettingsFileName), PreviousFile);
    EXPECT_EQ(folderContent("small"), (std::vector<std::string>{SettingsFileName, "filler"}));
}

// A write cut short by the system (here the file size limit), mid-file.
TEST(SettingsSaveFault, WriteCutShortKeepsThePreviousFile) {
    ScratchDir dir;
    writeFile(SettingsFileName, PreviousFile);
    // Open to the child, whoever it runs as: only the size limit may stop this save.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(inScratch(SettingsFileName),
                    fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    const ChildOutcome child = runWithPermissionsEnforced([] {
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of ending the process
        const rlimit limit{32, 32};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
        return saveAndReport(newEntries(100));
    });
    if (!child.ran) GTEST_SKIP() << "cannot run the save in a child process: " << child.skipReason;
    // EFBIG has no message of its own: it is the numbered I/O error.
    EXPECT_EQ(child.text, "I/O error " + std::to_string(EFBIG));
    EXPECT_EQ(readFile(SettingsFileName), PreviousFile);
    EXPECT_EQ(folderContent(), std::vector<std::string>{SettingsFileName});
}

// A settings file that is a named pipe, with a writer or without one: loading refuses it at
// once ("File access denied"), neither waiting for a writer nor reading what one sends, and
// the entries keep their texts.
TEST(SettingsLoadFault, ANamedPipeIsRefusedWithoutWaiting) {
    for (const bool withWriter : {false, true}) {
        SCOPED_TRACE(withWriter ? "with a writer" : "without a writer");
        ScratchDir dir;
        ASSERT_EQ(::mkfifo(inScratch(SettingsFileName).c_str(), 0600), 0) << std::strerror(errno);
        // A writer that holds the pipe open (read and write, so that its own open never waits).
        int writer = withWriter ? ::open(inScratch(SettingsFileName).c_str(), O_RDWR | O_NONBLOCK) : -1;
        if (withWriter) {
            ASSERT_GE(writer, 0) << std::strerror(errno);
            const std::string lines = "1\r\n2\r\n3\r\n";
            ASSERT_EQ(::write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        }
        auto load = std::async(std::launch::async, [] {
            EntryTexts e = newEntries();
            std::string outcome = "loaded";
            try {
                LoadSettings(inScratch(SettingsFileName), e);
            } catch (const InOutError& error) {
                outcome = error.message();
            }
            return outcome + "|" + e.NominalSize;
        });
        const bool ended = load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!ended) {
            // Lets the hung load go before the test fails, so that the process can end: the
            // writer's end closed, and a writer that comes and goes for an open that waits.
            if (writer >= 0) ::close(std::exchange(writer, -1));
            const int unblock = ::open(inScratch(SettingsFileName).c_str(), O_WRONLY | O_NONBLOCK);
            if (unblock >= 0) ::close(unblock);
        }
        ASSERT_TRUE(ended) << "loading waited on the pipe";
        EXPECT_EQ(load.get(), "File access denied|" + newEntries().NominalSize);
        if (writer >= 0) ::close(writer);
    }
}

// Loading fails part-way, here on a line far longer than any entry, in a process whose memory
// could not hold it: the line is refused at its bound with the file and line, the fields read
// before it have their new texts, the others keep theirs.
TEST(SettingsLoadFault, FailurePartWayKeepsTheFieldsReadBeforeIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer does not run under an address-space limit";
#else
    ScratchDir dir;
    const std::string head = "2\r\nStainless Steel\r\nTP316\r\n";
    writeFile(SettingsFileName, head);
    // Then a line of a gigabyte of zero bytes, a hole that takes no disk space.
    fs::resize_file(inScratch(SettingsFileName), head.size() + (std::uintmax_t(1) << 30));

    const ChildOutcome child = runInChild([] {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("setrlimit failed");
        EntryTexts e = newEntries();
        std::string outcome = "loaded";
        try {
            LoadSettings(inScratch(SettingsFileName), e);
        } catch (const RunTimeError& e) {
            outcome = e.message();
        } catch (const std::bad_alloc&) {
            outcome = "out of memory";
        }
        for (const Entry& entry : Entries) outcome += "|" + e.*entry.field;
        return outcome;
    });
    if (!child.ran) GTEST_SKIP() << "cannot run the load in a child process: " << child.skipReason;
    EXPECT_EQ(child.text, inScratch(SettingsFileName) +
                              ":4: Line longer than 1 MiB|2|Stainless Steel|TP316|STD|0|0.1|1|12.5|0|207|70");
#endif
}
