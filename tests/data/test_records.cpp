// SPDX-License-Identifier: GPL-3.0-or-later
// Counted texts and the record scan over the data files.

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

#include "data/RecordScan.h"
#include "data/VarConst.h"
#include "runtime/RunTimeError.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

std::vector<std::string> scanSizes(PipeRecord& buffer) {
    std::vector<std::string> sizes;
    scanRecords(PipeDataFileName, buffer, [&] {
        sizes.push_back(buffer.Nps.text());
        return true;
    });
    return sizes;
}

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

    AlloyRecord a = makeAlloy({"TP304", "1.02", "spare"});
    a.GradeName.length = 255;
    EXPECT_EQ(a.GradeName.text().size(), 41u);
    EXPECT_EQ(a.GradeName.text().substr(0, 5), "TP304");
}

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
    PipeRecord buffer{};
    for (std::size_t extra : {0, 1, 76}) {
        writeFile(PipeDataFileName, two + std::string(extra, 'x'));
        EXPECT_EQ(scanSizes(buffer), (std::vector<std::string>{"1", "2"})) << extra << " trailing bytes";
        EXPECT_EQ(buffer.Nps.text(), "2") << "the last record stays in the buffer";
    }
    for (std::size_t size : {0, 76}) {
        writeFile(PipeDataFileName, std::string(size, '\0'));
        EXPECT_TRUE(scanSizes(buffer).empty()) << size << " bytes";
    }
}

TEST(RecordScan, StopsWhereTheCallerSays) {
    ScratchDir dir;
    writeAlloyFile({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    AlloyRecord buffer{};
    int seen = 0;
    scanRecords(AlloyDataFileName, buffer, [&] { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(buffer.GradeName.text(), "B");
}

TEST(RecordScan, MissingFileAndReadOnlyFile) {
    ScratchDir dir;
    PipeRecord buffer{};
    try {
        scanSizes(buffer);
        FAIL() << "no error for a missing catalogue";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_STREQ(e.what(), "File not found");
    }
    writePipeFile({{"3/4", "", "", "", "", "", ""}});
    ASSERT_EQ(0, chmod(PipeDataFileName.c_str(), 0444));
    EXPECT_EQ(scanSizes(buffer), std::vector<std::string>{"3/4"});
}

} // namespace
