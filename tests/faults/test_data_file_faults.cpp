// SPDX-License-Identifier: GPL-3.0-or-later
// Data files that go wrong under the program: a folder in the file's place, a file that may not
// be read, a file cut off mid-record, a file that vanishes between two operations. Each gives
// its message; tavrin-report ends with status 1 and that message, printing no report; the
// program's state stays usable for the next operation.

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "calculation/Calculation.h"
#include "calculation/ReportText.h"
#include "cli/ReportCommand.h"
#include "faults/Unprivileged.h"
#include "lists/Lists.h"
#include "runtime/InputFile.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;
namespace fs = std::filesystem;

namespace {

struct CommandRun {
    int status = -1;
    std::string out, err;
};

CommandRun runReport() {
    const std::string input;
    std::ostringstream out, err;
    CommandRun r;
    r.status = cli::runReportCommand({"-C", scratchFolder(), "--color=never"}, textFetch(input), out, err, false, '.');
    r.out = out.str();
    r.err = err.str();
    return r;
}

const std::vector<PipeRow> Pipes = {
    {"1", "33.4", "3.38", "2.50", "-", "STD", "40"},
    {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
    {"2", "60.3", "5.54", "7.48", "-", "XS", "80"},
};

class DataFileFault : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile(Pipes);
        writeAlloyFile({{"TP304", "1.02"}, {"TP316", "1.5"}});
        entries = defaultEntries("2", "TP304", '.');
        entries.MaxDeflection = "1";
        writeFile(SettingsFileName, settingsFileText(entries));
    }

    // A working report run: the catalogue is fine again.
    void expectReportWorks() {
        const CommandRun r = runReport();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find("Stress ratio"), std::string::npos);
    }

    ScratchDir dir;
    EntryTexts entries;
};

} // namespace

TEST_F(DataFileFault, FolderInPlaceOfEitherFile) {
    for (const std::string* name : {&PipeDataFileName, &AlloyDataFileName}) {
        SCOPED_TRACE(*name);
        entries.Material = StainlessSteel; // the alloy file is read too
        entries.WallDesignation = "SCH 40";
        writeFile(SettingsFileName, settingsFileText(entries));
        const std::string saved = readFile(*name);
        fs::remove(dir.file(*name));
        fs::create_directory(dir.file(*name));

        const CommandRun r = runReport();
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tavrin-report: " + dir.file(*name) + ": File access denied.\n");

        fs::remove(dir.file(*name));
        writeFile(*name, saved);
        expectReportWorks();
    }
}

TEST_F(DataFileFault, UnreadableCatalogue) {
    ::chmod(dir.file(PipeDataFileName).c_str(), 0);
    fs::permissions(dir.path(), fs::perms::all); // the child must reach the files and may not read the catalogue
    ::chmod(dir.file(SettingsFileName).c_str(), 0644);
    ::chmod(dir.file(AlloyDataFileName).c_str(), 0644);

    const ChildOutcome child = runWithPermissionsEnforced([] {
        const CommandRun r = runReport();
        return std::to_string(r.status) + "|" + r.out + "|" + r.err;
    });
    if (!child.ran) GTEST_SKIP() << "cannot read without root's rights: " << child.skipReason;
    EXPECT_EQ(child.text, "1||tavrin-report: " + dir.file(PipeDataFileName) + ": File access denied.\n");

    // The window's start-up reads the catalogue in BuildSizeLists: it fails the same way and
    // leaves the size counts as they were, so the size box gets no items.
    const ChildOutcome start = runWithPermissionsEnforced([this] {
        ProgramState state;
        RecordingSink sink;
        InitSizeOrder(state);
        std::string what;
        try {
            BuildSizeLists(state, dir.catalogue(), sink);
        } catch (const InOutError& e) {
            what = e.what();
        }
        return what + "|" + std::to_string(state.SizeCounts[0]) + "|" + std::to_string(state.SizeCounts[1]);
    });
    ASSERT_TRUE(start.ran) << start.skipReason;
    EXPECT_EQ(start.text, "File access denied|0|0");

    ::chmod(dir.file(PipeDataFileName).c_str(), 0644);
    expectReportWorks();
}

TEST_F(DataFileFault, CatalogueCutOffMidRecord) {
    // The last record loses its last 30 bytes: only the whole records before it are read.
    std::string bytes = readFile(PipeDataFileName);
    bytes.resize(bytes.size() - 30);
    writeFile(PipeDataFileName, bytes);

    // The match in a whole record still reports.
    expectReportWorks();

    // The match only in the cut record is not found: the program's own message.
    entries.WallDesignation = "XS";
    writeFile(SettingsFileName, settingsFileText(entries));
    const CommandRun r = runReport();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavrin-report: Error in input data.\n");

    // The wall list leaves the cut record out, without a message.
    ProgramState state;
    EXPECT_EQ(WallComboItems(state, dir.catalogue(), "2"), (std::vector<std::string>{"STD", "SCH 40", "3.91"}));
}

TEST_F(DataFileFault, CatalogueVanishesBetweenOperations) {
    ProgramState state;
    RecordingSink sink;
    InitSizeOrder(state);
    BuildSizeLists(state, dir.catalogue(), sink);
    ASSERT_EQ(state.SizeCounts[0], 2u);
    auto report = Calculate(state, dir.catalogue(), entries, false, sink);
    ASSERT_TRUE(report.has_value());
    const std::string saved = readFile(PipeDataFileName);

    fs::remove(dir.file(PipeDataFileName));
    try {
        WallComboItems(state, dir.catalogue(), "2");
        FAIL() << "the wall list was built without its catalogue";
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    try {
        Calculate(state, dir.catalogue(), entries, false, sink);
        FAIL() << "a calculation ran without its catalogue";
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    const CommandRun r = runReport();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavrin-report: " + dir.file(PipeDataFileName) + ": File not found.\n");
    EXPECT_TRUE(sink.messages.empty());

    // Back in place, the same state goes on: lists and calculation read it afresh.
    writeFile(PipeDataFileName, saved);
    EXPECT_EQ(WallComboItems(state, dir.catalogue(), "2"),
              (std::vector<std::string>{"STD", "XS", "SCH 40", "SCH 80", "3.91", "5.54"}));
    const auto again = Calculate(state, dir.catalogue(), entries, false, sink);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(reportLines(*again), reportLines(*report));
}

TEST_F(DataFileFault, AlloyFileVanishesBetweenOperations) {
    entries.Material = StainlessSteel;
    writeFile(SettingsFileName, settingsFileText(entries));
    expectReportWorks();

    fs::remove(dir.file(AlloyDataFileName));
    const CommandRun r = runReport();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavrin-report: " + dir.file(AlloyDataFileName) + ": File not found.\n");

    // Carbon steel never opens the alloy file.
    entries.Material = CarbonSteel;
    writeFile(SettingsFileName, settingsFileText(entries));
    expectReportWorks();
}
