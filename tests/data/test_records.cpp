// SPDX-License-Identifier: GPL-3.0-or-later
// Counted texts and the record scan over the data files.

#include <cstring>

#include <gtest/gtest.h>

#include "data/Catalogue.h"
#include "data/VarConst.h"
#include "runtime/RunTimeError.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// Checks counted texts, the record scans and the file paths of a catalogue, mostly with small data
// files written after a ScratchDir has been made. Files are read in two ways: a callback scan
// through Catalogue, and CatalogueRead, which keeps the records it has read. This helper covers
// the first way, collecting the size text of each pipe record and returning true so that the scan
// goes on to the end of the file.
std::vector<std::string> scanSizes(const Catalogue& catalogue) {
    std::vector<std::string> sizes;
    catalogue.scanPipes([&](const PipeRecord& record) {
        sizes.push_back(record.Nps.text());
        return true;
    });
    return sizes;
}

// The ten characters stay the same while only the length byte changes: 2 gives "XS", 0 gives an
// empty text although the characters are still there.
TEST(CountedText, LengthByteDecidesTheText) {
    PipeRecord r = makePipe({"2", "", "", "", "", "", ""});
    std::memcpy(r.Identification.chars, "XSXSXSXSXS", 10);
    r.Identification.length = 2;
    EXPECT_EQ(r.Identification.text(), "XS");
    r.Identification.length = 0;
    EXPECT_EQ(r.Identification.text(), "");
    // Beyond the capacity: cut to the field, never into the next one.
    r.Identification.length = 200;
    EXPECT_EQ(r.Identification.text(), "XSXSXSXSXS");

    // The same cut on a longer field: a length byte of 255 yields the 41 characters the grade name
    // can hold, still starting with the name that was assigned.
    AlloyRecord a = makeAlloy({"TP304", "1.02", "spare"});
    a.GradeName.length = 255;
    EXPECT_EQ(a.GradeName.text().size(), 41u);
    EXPECT_EQ(a.GradeName.text().substr(0, 5), "TP304");
}

// Nothing is trimmed or converted on the way in or out, and assign cuts at the capacity: 14 digits
// put into a field of 10 keep the first 10.
TEST(CountedText, BlanksAndHighBytesBelongToTheText) {
    CountedText<10> t;
    t.assign(" 40 \xb0");
    EXPECT_EQ(t.text(), " 40 \xb0");
    t.assign("12345678901234");
    EXPECT_EQ(t.text(), "1234567890");
}

TEST(RecordScan, ReadsWholeRecordsOnly) {
    ScratchDir dir;
    const std::string two =
        recordBytes(makePipe({"1", "", "", "", "", "", ""})) + recordBytes(makePipe({"2", "", "", "", "", "", ""}));
    // Both 1 and 76 extra bytes are less than a whole record, so the tail must be dropped without
    // an error and without a third, half-filled record.
    for (std::size_t extra : {0, 1, 76}) {
        writeFile(PipeDataFileName, two + std::string(extra, 'x'));
        EXPECT_EQ(scanSizes(dir.catalogue()), (std::vector<std::string>{"1", "2"})) << extra << " trailing bytes";
        CatalogueRead read(dir.catalogue());
        ASSERT_EQ(read.pipes().size(), 2u) << extra << " trailing bytes";
        EXPECT_EQ(read.pipes().back().Nps.text(), "2");
    }
    // With no whole record in the file, an empty file and a lone fragment both count as a
    // catalogue without records, not as a failure.
    for (std::size_t size : {0, 76}) {
        writeFile(PipeDataFileName, std::string(size, '\0'));
        EXPECT_TRUE(scanSizes(dir.catalogue()).empty()) << size << " bytes";
        EXPECT_TRUE(CatalogueRead(dir.catalogue()).pipes().empty()) << size << " bytes";
    }
}

TEST(RecordScan, StopsWhereTheCallerSays) {
    ScratchDir dir;
    writeAlloyFile({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    std::vector<std::string> seen;
    dir.catalogue().scanAlloys([&](const AlloyRecord& record) {
        seen.push_back(record.GradeName.text());
        // After "A" the list holds 1 text and 1 < 2 lets the scan go on; after "B" 2 < 2 is false,
        // so "C" is never handed over.
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
}

TEST(RecordScan, MissingFileAndReadOnlyFile) {
    ScratchDir dir;
    try {
        scanSizes(dir.catalogue());
        // Reached only if the scan did not throw; without it a missing file read as an empty
        // catalogue would pass.
        FAIL() << "no error for a missing catalogue";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_STREQ(e.what(), "File not found");
        EXPECT_EQ(e.fileName(), dir.file(PipeDataFileName)) << "the error names the file it looked for";
    }
    writePipeFile({{"3/4", "", "", "", "", "", ""}});
    // Scanning must need no more than read access to the data file.
    makeReadOnly(dir.file(PipeDataFileName));
    EXPECT_EQ(scanSizes(dir.catalogue()), std::vector<std::string>{"3/4"});
}

TEST(Catalogue, NamesItsFilesInItsFolder) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    // The folders "." and "" add no prefix, "work" and "work/" both end up with a single slash,
    // and a name that is already absolute ignores the folder.
    for (const Case& c :
         {Case{".", "PipeData 01.dbs", "PipeData 01.dbs"}, Case{"", "TVR01.ini", "TVR01.ini"},
          Case{"work", "TVR01.ini", "work/TVR01.ini"}, Case{"work/", "TVR01.ini", "work/TVR01.ini"},
          Case{"/srv/tavrin", "cases.csv", "/srv/tavrin/cases.csv"}, Case{"work", "/tmp/cases.csv", "/tmp/cases.csv"}})
        EXPECT_EQ(Catalogue(c.folder).path(c.name), c.path) << c.folder << " + " << c.name;
    const Catalogue work("work");
    EXPECT_EQ(work.pipeFile(), "work/PipeData 01.dbs");
    EXPECT_EQ(work.alloyFile(), "work/SSMaterialData 01.dbs");
    EXPECT_EQ(work.settingsFile(), "work/TVR01.ini");
}

// A catalogue value reads its file afresh at every scan, so a replaced file is seen by the next
// operation; what one operation has read (CatalogueRead) stays as it was read, and a file it has
// not needed yet is read when it first needs it.
TEST(Catalogue, EachScanReadsTheFileAsItIsNowAndAnOperationReadsItOnce) {
    ScratchDir dir;
    writePipeFile({{"1", "", "", "", "", "", ""}});
    const Catalogue catalogue = dir.catalogue();
    CatalogueRead operation(catalogue);
    // This first call makes the operation read the file, so it has to come before the rewrite
    // below; otherwise the operation would see the two new records.
    EXPECT_EQ(operation.pipes().size(), 1u);
    writePipeFile({{"2", "", "", "", "", "", ""}, {"2", "", "", "", "", "", ""}});
    EXPECT_EQ(scanSizes(catalogue), (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(operation.pipes().size(), 1u);
    EXPECT_EQ(operation.pipes().front().Nps.text(), "1");

    EXPECT_THROW(operation.alloys(), InOutError) << "the alloy file is read when first needed";
    // The failed read must not be remembered as an empty list, so the same object finds the record
    // once the file exists.
    writeAlloyFile({{"TP304", "1"}});
    EXPECT_EQ(operation.alloys().size(), 1u) << "a failed read is tried again";
}

// Records of one size need not be adjacent in the file: "1/2" collects "a" and "c" around the "2"
// between them. "Std" matches both "std" and "STD", while a trailing blank makes a different size.
TEST(CatalogueRead, PipesOfASizeAreThoseOfItsUpperCasedSizeInFileOrder) {
    ScratchDir dir;
    writePipeFile({{"1/2", "", "a", "", "", "", ""},
                   {"2", "", "b", "", "", "", ""},
                   {"1/2", "", "c", "", "", "", ""},
                   {"std", "", "d", "", "", "", ""},
                   {"STD", "", "e", "", "", "", ""}});
    CatalogueRead read(dir.catalogue());
    auto walls = [&](const std::string& size) {
        std::vector<std::string> texts;
        for (const PipeRecord& r : read.pipesOfSize(size)) texts.push_back(r.WallThickness.text());
        return texts;
    };
    EXPECT_EQ(walls("1/2"), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(walls("Std"), (std::vector<std::string>{"d", "e"}));
    EXPECT_TRUE(walls("3").empty());
    EXPECT_TRUE(walls("1/2 ").empty());
}

} // namespace
