// SPDX-License-Identifier: GPL-3.0-or-later
// The pipe lookup: the scan of a single lookup and the index of many find the same record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/Catalogue.h"
#include "data/PipeLookup.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// The wall thickness of the record found, "none" when none is.
std::string foundWall(const std::optional<PipeRecord>& pipe) { return pipe ? pipe->WallThickness.text() : "none"; }

TEST(PipeLookup, ScanAndIndexFindTheFirstRecordThatMatches) {
    ScratchDir dir;
    // nps, od, wall, weight, api, identification, schedule
    writePipeFile({
        {"2", "60.3", "2.77", "3.93", "-", "", "10"},
        {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
        {"2", "60.3", "5.54", "7.48", "-", "xs", "80"},
        {"2", "60.3", "3.91a", "5.44", "-", "", "40s"},
        {"2", "60.3", "9.99", "5.44", "-", "", "STD"},      // "STD" is taken by the record before
        {"4", "114.3", "6.02", "16.07", "-", "SCH 40", ""}, // an identification that reads as a schedule
        {"4", "114.3", "8.56", "22.32", "-", "", "40"},
        {"std", "1", "x\xe9", "1", "-", "", ""},
        {"STD", "1", "y", "1", "-", "", ""},
        {"2 1/2", "73", "5.16", "8.63", "-", "STD", "40"},
    });
    struct Case {
        std::string size, wall, expected;
    } cases[] = {
        {"2", "STD", "3.91"},
        {"2", "std", "3.91"},
        {"2", "SCH 40", "3.91"},
        {"2", "sch 40", "3.91"},
        {"2", "SCH 80", "5.54"},
        {"2", "XS", "5.54"},
        {"2", "SCH 40S", "3.91a"},
        {"2", "3.91A", "3.91a"},
        {"2", "5.54", "5.54"},
        {"2", "40", "none"},
        {"2", "3.910", "none"},
        {"2", " STD", "none"},
        {"2", "STD ", "none"},
        {"2", "SCH  40", "none"},
        {"2", "", "2.77"},
        {"2", "SCH ", "none"},
        {"4", "SCH 40", "6.02"},
        {"4", "", "8.56"},
        {"Std", "", "x\xe9"},
        {"std", "X\xe9", "x\xe9"},
        {"std", "X\xc9", "none"},
        {"STD", "Y", "y"},
        {"2 1/2", "SCH 40", "5.16"},
        {"2 1/2 ", "STD", "none"},
        {"3", "STD", "none"},
        {"2", "SCH 40SSSSSSSSSS", "none"},
        {"22222222222", "STD", "none"},
    };
    CatalogueRead many(dir.catalogue());
    many.findPipe("1/8", "STD"); // the read's first lookup: the later ones go through the index
    for (const Case& c : cases) {
        SCOPED_TRACE("size '" + c.size + "', wall '" + c.wall + "'");
        EXPECT_EQ(foundWall(CatalogueRead(dir.catalogue()).findPipe(c.size, c.wall)), c.expected) << "scan";
        EXPECT_EQ(foundWall(many.findPipe(c.size, c.wall)), c.expected) << "index";
    }
}

// Random catalogues of few texts, so that many records match one lookup through different
// fields, and one size of many records, so that its table grows several times: the index
// gives the scan's record for every lookup.
TEST(PipeLookup, IndexAgreesWithTheScanOnRandomCatalogues) {
    const char* const sizes[] = {"1", "2", "a", "A", ""};
    const char* const texts[] = {"", "std", "STD", "40", "40s", "sch 40", "SCH 40", "-", "1.5", "1.50", "xs"};
    const char* const lookups[] = {"",        "STD", "std",  "SCH 40", "sch 40s", "SCH 40S",   "SCH ",
                                   "SCH 1.5", "1.5", "1.50", "XS",     "40",      "SCH SCH 40"};
    std::uint64_t lcg = 99;
    auto pick = [&lcg](std::size_t n) {
        lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(lcg >> 33) % n;
    };
    for (const std::size_t count : {0, 1, 7, 300, 5000}) {
        SCOPED_TRACE(std::to_string(count) + " records");
        std::vector<PipeRecord> records;
        for (std::size_t i = 0; i < count; ++i) {
            PipeRecord record = makePipe({sizes[pick(std::size(sizes))], "1", texts[pick(std::size(texts))], "1", "-",
                                          texts[pick(std::size(texts))], texts[pick(std::size(texts))]});
            // A fifth of the records are of size "2" with three wall texts of their own.
            if (pick(5) == 0) {
                record.Nps.assign("2");
                record.WallThickness.assign("w" + std::to_string(i));
                record.Identification.assign("i" + std::to_string(i));
                record.Schedule.assign("s" + std::to_string(i));
            }
            records.push_back(record);
        }
        PipeIndex index(records);
        for (const char* size : sizes) {
            for (const char* wall : lookups) {
                const PipeQuery query(size, wall);
                EXPECT_EQ(index.firstMatch(query), firstMatch(records, query)) << size << " / " << wall;
            }
            for (std::size_t i = 0; i < count; i += 97) {
                for (const std::string& wall : {"W" + std::to_string(i), "I" + std::to_string(i),
                                                "sch s" + std::to_string(i), "S" + std::to_string(i)}) {
                    const PipeQuery query(size, wall);
                    EXPECT_EQ(index.firstMatch(query), firstMatch(records, query)) << size << " / " << wall;
                }
            }
        }
    }
}

} // namespace
