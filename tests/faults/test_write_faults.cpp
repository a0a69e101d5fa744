// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program writes, when the writing goes wrong: a full file system, a file that may
// not be replaced, a folder where nothing may be made, a device that refuses every byte, and a
// named pipe. A failed write keeps the old file byte for byte and leaves nothing behind; a
// device or a pipe is written where it is, its errors reported. The catalogue's two data files
// are both written before either replaces its old one, so the pair always matches.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "catalogcsv/CatalogueCsv.h"
#include "data/VarConst.h"
#include "faults/SmallFileSystem.h"
#include "faults/Unprivileged.h"
#include "runtime/Csv.h"
#include "runtime/OutputFile.h"
#include "runtime/RunTimeError.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> folderContent(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(inScratch(folder)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes `content` to `fileName` in blocks of 1000 bytes, as a PDF writer does; "written" or
// the failure's message.
std::string writeInBlocks(const std::string& fileName, const std::string& content) {
    try {
        OutputFile file(fileName);
        for (std::size_t at = 0; at < content.size(); at += 1000)
            file.write(std::string_view(content).substr(at, 1000));
        file.commit();
        return "written";
    } catch (const InOutError& e) {
        return e.message();
    }
}

std::string pipesCsv(std::size_t rows) {
    std::string csv = csvRecord(PipeCsvHeader);
    for (std::size_t n = 0; n < rows; ++n) csv += "2,60.3,3.91,5.44,-,STD,40\n";
    return csv;
}

std::string gradesCsv(std::size_t rows) {
    std::string csv = csvRecord(GradeCsvHeader);
    for (std::size_t n = 0; n < rows; ++n) csv += ",TP" + std::to_string(n) + ",1.02\n";
    return csv;
}

// Builds the data files from the CSVs of the scratch folder into `out`; "built" or the message.
std::string build(const std::string& out) {
    try {
        buildCatalogue(inScratch("pipes.csv"), inScratch("grades.csv"), inScratch(out));
        return "built";
    } catch (const CatalogueError& e) {
        return e.message();
    }
}

const std::string OldPipes = "old pipe file";
const std::string OldAlloys = "old alloy file";

void writeOldPair(const std::string& folder) {
    writeFile(folder + "/" + PipeDataFileName, OldPipes);
    writeFile(folder + "/" + AlloyDataFileName, OldAlloys);
}

} // namespace

// A sheet of 100 KB onto a file system with no room: the old file stays, nothing is left behind.
TEST(OutputFileFault, FullFileSystemKeepsTheOldFile) {
    ScratchDir dir;
    const SmallFileSystem small("small", 64 * 1024);
    if (!small.mounted()) GTEST_SKIP() << small.skipReason();
    const std::string old(20000, 'o');
    writeFile("small/old.pdf", old);
    ASSERT_TRUE(small.fill()) << "the file system did not fill up";

    EXPECT_EQ(writeInBlocks(inScratch("small/old.pdf"), std::string(100000, 'n')), "Disk full");
    EXPECT_EQ(readFile("small/old.pdf"), old);
    EXPECT_EQ(folderContent("small"), (std::vector<std::string>{"filler", "old.pdf"}));
}

// An output given up before commit (an exception on the way) leaves the old file and no
// temporary file.
TEST(OutputFileFault, AnOutputNotCommittedChangesNothing) {
    ScratchDir dir;
    writeFile("kept.csv", "old");
    {
        OutputFile file(inScratch("kept.csv"));
        file.write(std::string(200000, 'n'));
        file.finish();
    }
    EXPECT_EQ(readFile("kept.csv"), "old");
    EXPECT_EQ(folderContent(""), std::vector<std::string>{"kept.csv"});
}

// Devices and named pipes are written where they are: /dev/full's refusal is reported, a pipe's
// reader gets every byte, and the pipe stays a pipe with nothing made beside it.
TEST(OutputFileFault, DevicesAndPipesAreWrittenDirectly) {
    EXPECT_EQ(writeInBlocks("/dev/full", std::string(5000, 'x')), "Disk full");
    EXPECT_EQ(writeInBlocks("/dev/null", std::string(5000, 'x')), "written");

    ScratchDir dir;
    ASSERT_EQ(::mkfifo(inScratch("out.pdf").c_str(), 0600), 0) << std::strerror(errno);
    const std::string content(300000, 'p');
    std::string received;
    std::thread reader([&] {
        const int fd = ::open(inScratch("out.pdf").c_str(), O_RDONLY);
        if (fd < 0) return;
        char block[4096];
        for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) received.append(block, static_cast<std::size_t>(n));
        ::close(fd);
    });
    EXPECT_EQ(writeInBlocks(inScratch("out.pdf"), content), "written");
    reader.join();
    EXPECT_EQ(received, content);
    struct stat st {};
    ASSERT_EQ(::stat(inScratch("out.pdf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(folderContent(""), std::vector<std::string>{"out.pdf"});
}

// The grade file may not be replaced: the build fails before the pipe file is touched.
TEST(CatalogueBuildFault, AFileThatMayNotBeReplacedStopsTheBuildBeforeEither) {
    ScratchDir dir;
    writeFile("pipes.csv", pipesCsv(3));
    writeFile("grades.csv", gradesCsv(3));
    fs::create_directory(inScratch("out"));
    writeOldPair("out");
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(inScratch("out"), fs::perms::all);
    fs::permissions(inScratch("out/" + PipeDataFileName),
                    fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    fs::permissions(inScratch("out/" + AlloyDataFileName), fs::perms::owner_read | fs::perms::others_read);
    if (!childDropsRoot())
        fs::permissions(inScratch("out/" + AlloyDataFileName), fs::perms::owner_write, fs::perm_options::remove);

    const ChildOutcome child = runWithPermissionsEnforced([] { return build("out"); });
    if (!child.ran) GTEST_SKIP() << "cannot run the build without root's rights: " << child.skipReason;
    EXPECT_EQ(child.text, inScratch("out/" + AlloyDataFileName) + ": File access denied");
    EXPECT_EQ(readFile("out/" + PipeDataFileName), OldPipes);
    EXPECT_EQ(readFile("out/" + AlloyDataFileName), OldAlloys);
    EXPECT_EQ(folderContent("out"), (std::vector<std::string>{PipeDataFileName, AlloyDataFileName}));
}

// A folder where nothing may be made, although both files may be written: the build fails
// and neither file is rewritten in place.
TEST(CatalogueBuildFault, AReadOnlyFolderIsRefusedWithoutWritingInPlace) {
    ScratchDir dir;
    writeFile("pipes.csv", pipesCsv(3));
    writeFile("grades.csv", gradesCsv(3));
    fs::create_directory(inScratch("out"));
    writeOldPair("out");
    fs::permissions(dir.path(), fs::perms::all);
    for (const std::string& name : {PipeDataFileName, AlloyDataFileName})
        fs::permissions(inScratch("out/" + name),
                        fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    fs::permissions(inScratch("out"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
    if (!childDropsRoot()) fs::permissions(inScratch("out"), fs::perms::owner_write, fs::perm_options::remove);

    const ChildOutcome child = runWithPermissionsEnforced([] { return build("out"); });
    fs::permissions(inScratch("out"), fs::perms::owner_all, fs::perm_options::add);
    if (!child.ran) GTEST_SKIP() << "cannot run the build without root's rights: " << child.skipReason;
    EXPECT_EQ(child.text, inScratch("out/" + PipeDataFileName) + ": File access denied");
    EXPECT_EQ(readFile("out/" + PipeDataFileName), OldPipes);
    EXPECT_EQ(readFile("out/" + AlloyDataFileName), OldAlloys);
    EXPECT_EQ(folderContent("out"), (std::vector<std::string>{PipeDataFileName, AlloyDataFileName}));
}

// Room for the new pipe file but not for the grade file: neither replaces its old file.
TEST(CatalogueBuildFault, ADiskThatFillsUpKeepsBothOldFiles) {
    ScratchDir dir;
    writeFile("pipes.csv", pipesCsv(1));     // 77 bytes: one page
    writeFile("grades.csv", gradesCsv(100)); // 8,400 bytes: three pages
    const SmallFileSystem small("out", 128 * 1024);
    if (!small.mounted()) GTEST_SKIP() << small.skipReason();
    writeOldPair("out");
    ASSERT_TRUE(small.fill()) << "the file system did not fill up";
    // Two pages free.
    fs::resize_file(inScratch("out/filler"), fs::file_size(inScratch("out/filler")) - 8192);

    EXPECT_EQ(build("out"), inScratch("out/" + AlloyDataFileName) + ": Disk full");
    EXPECT_EQ(readFile("out/" + PipeDataFileName), OldPipes);
    EXPECT_EQ(readFile("out/" + AlloyDataFileName), OldAlloys);
    EXPECT_EQ(folderContent("out"), (std::vector<std::string>{PipeDataFileName, AlloyDataFileName, "filler"}));
}
