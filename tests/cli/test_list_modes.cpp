// SPDX-License-Identifier: GPL-3.0-or-later
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "cli/ListModes.h"
#include "support/Fixtures.h"

namespace tavrin::cli {
namespace {

using tavrin::testing::AlloyRow;
using tavrin::testing::PipeRow;
using tavrin::testing::ScratchDir;
using tavrin::testing::writeAlloyFile;
using tavrin::testing::writePipeFile;

// Runs the three listing modes against data files in a scratch folder and compares exit status,
// standard output and standard error with exact texts. The wrappers sizes, walls and grades build
// a Catalogue over that folder and hand their mode to run, which gathers both streams in a
// ModeRun. A test declares its ScratchDir first and writes the data files before it calls a
// wrapper, since the wrappers write nothing themselves.
PipeRow pipe(const std::string& nps, const std::string& wall, const std::string& id, const std::string& schedule) {
    return PipeRow{nps, "60.3", wall, "5.44", "-", id, schedule};
}

struct ModeRun {
    int status;
    std::string out;
    std::string err;
};

// The modes differ in their arguments, so the wrappers bind those in a lambda and only the two
// streams are left to pass. Separate streams let a test tell which one received a message.
template <typename Mode>
ModeRun run(Mode mode) {
    std::ostringstream out, err;
    int status = mode(out, err);
    return ModeRun{status, out.str(), err.str()};
}

ModeRun sizes(const std::string& material) {
    return run([&](std::ostream& o, std::ostream& e) {
        return runSizesMode(Catalogue(tavrin::testing::scratchFolder()), material, o, e);
    });
}
ModeRun walls(const std::string& size) {
    return run([&](std::ostream& o, std::ostream& e) {
        return runWallsMode(Catalogue(tavrin::testing::scratchFolder()), size, '.', o, e);
    });
}
ModeRun grades() {
    return run([](std::ostream& o, std::ostream& e) {
        return runGradesMode(Catalogue(tavrin::testing::scratchFolder()), o, e);
    });
}

TEST(SizesMode, PrintsTheMaterialsSizesAndUnknownSizesOnErr) {
    ScratchDir dir;
    writePipeFile({pipe("10", "9.27", "STD", "40"), pipe("2", "3.91", "STD", "40"), pipe("7", "1", "", "40"),
                   pipe("3", "2.11", "", "10S"), pipe("9", "1", "", "40S")});
    ModeRun carbon = sizes("Carbon Steel");
    EXPECT_EQ(carbon.status, 0);
    // Sizes come out by value: "10" stands first in the file and would also come first in a text
    // sort.
    EXPECT_EQ(carbon.out, "2\n10\n");
    // Size 9 has only the stainless schedule 40S and is still reported here, so these messages do
    // not depend on the material asked for. They leave the status at 0.
    EXPECT_EQ(carbon.err, "tavrin-report: Error #1.7\ntavrin-report: Error #1.9\n");

    ModeRun stainless = sizes("Stainless Steel");
    EXPECT_EQ(stainless.status, 0);
    EXPECT_EQ(stainless.out, "3\n");
    EXPECT_EQ(stainless.err, "tavrin-report: Error #1.7\ntavrin-report: Error #1.9\n");
}

// The material is matched with its case, so "carbon steel" is unknown. The message about size 7
// still comes first.
TEST(SizesMode, UnknownMaterialFailsAfterTheBuildMessages) {
    ScratchDir dir;
    writePipeFile({pipe("2", "3.91", "STD", "40"), pipe("7", "1", "", "40")});
    ModeRun r = sizes("carbon steel");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavrin-report: Error #1.7\ntavrin-report: Error #2.\n");
}

TEST(ListModes, RunTimeErrorsEndTheModeWithTheErrorBoxText) {
    ScratchDir dir;
    struct Case {
        const char* name;
        ModeRun result;
        std::string err;
    };
    // No data files at all: every mode fails to open its file.
    ModeRun sizesMissing = sizes("Carbon Steel");
    ModeRun wallsMissing = walls("2");
    ModeRun gradesMissing = grades();
    // Written only now, because the three runs above need the folder empty. Their results are
    // already held as values, so the table below can check them together.
    writePipeFile({pipe("2", "abc", "", ""), pipe("2", "1.0", "", "")});
    ModeRun wallsBad = walls("2");
    const Case cases[] = {
        {"sizes without catalogue", sizesMissing,
         "tavrin-report: " + dir.file("PipeData 01.dbs") + ": File not found.\n"},
        {"walls without catalogue", wallsMissing,
         "tavrin-report: " + dir.file("PipeData 01.dbs") + ": File not found.\n"},
        {"grades without alloy file", gradesMissing,
         "tavrin-report: " + dir.file("SSMaterialData 01.dbs") + ": File not found.\n"},
        {"walls with a bad thickness", wallsBad, "tavrin-report: 'abc' is not a valid floating point value.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.status, 1) << c.name;
        // The second record's thickness 1.0 converts, but nothing of the list is printed once
        // "abc" has failed.
        EXPECT_EQ(c.result.out, "") << c.name;
        EXPECT_EQ(c.result.err, c.err) << c.name;
    }
}

TEST(WallsMode, PrintsTheWallItemsOfThatSize) {
    ScratchDir dir;
    writePipeFile({pipe("2", "5.54", "XS", "80"), pipe("2", "3.91", "STD", "40"), pipe("4", "6.02", "STD", "40"),
                   pipe("2", "2.77", "-", "10S")});
    ModeRun r = walls("2");
    EXPECT_EQ(r.status, 0);
    // Identifications first, then schedules, then thicknesses ascending. The record with "-" adds
    // no identification, only SCH 10S and 2.77.
    EXPECT_EQ(r.out, "STD\nXS\nSCH 10S\nSCH 40\nSCH 80\n2.77\n3.91\n5.54\n");
    EXPECT_EQ(r.err, "");

    // A size the catalogue lacks gives an empty list, not an error.
    ModeRun none = walls("2 1/2");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "");
}

TEST(GradesMode, PrintsTheMergedGradeNames) {
    ScratchDir dir;
    writeAlloyFile({{"A", "1"}, {"A", "2"}, {"B", "3"}, {"A", "4"}});
    ModeRun r = grades();
    EXPECT_EQ(r.status, 0);
    // Only neighbouring records of one name are merged: A, A, B, A becomes A, B, A.
    EXPECT_EQ(r.out, "A\nB\nA\n");
    EXPECT_EQ(r.err, "");

    // An empty alloy file succeeds with no output, whereas a missing one fails.
    writeAlloyFile({});
    ModeRun empty = grades();
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

} // namespace
} // namespace tavrin::cli
