// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/RecordFile.h"
#include "runtime/RunTimeError.h"
#include "runtime/TextFile.h"
#include "support/Fixtures.h"

using namespace tavrin;
using tavrin::testing::inScratch;
using tavrin::testing::readFile;
using tavrin::testing::ScratchDir;
using tavrin::testing::scratchEntries;
using tavrin::testing::writeFile;

namespace {

// What opening a file fails with: the code and the message.
std::pair<int, std::string> openFailure(const std::string& name) {
    try {
        // The constructor itself must throw; nothing is read here.
        RecordFile file(inScratch(name), 4);
    } catch (const InOutError& e) {
        return {e.code(), e.what()};
    }
    // Code 0 is none of the expected codes, so a file that opens against expectation fails the
    // caller's comparison.
    return {0, "opened"};
}

// Reads a scratch file record by record until its end and returns the records in order. The end is
// tested before each read, so a file without a whole record gives an empty list instead of an
// error.
std::vector<std::string> readAll(const std::string& name, std::size_t size) {
    RecordFile file(inScratch(name), size);
    std::vector<std::string> records;
    while (!file.atEnd()) {
        // The string needs its full size beforehand, as read gets a bare pointer and fills one
        // record through it.
        std::string record(size, '\0');
        file.read(record.data());
        records.push_back(record);
    }
    file.close();
    return records;
}

} // namespace

TEST(RecordFile, ReadsWholeRecordsAndIgnoresATrailingPart) {
    ScratchDir dir;
    writeFile("data", "AAAABBBBCCCCxy");
    // The 14 bytes hold three records of 4; the 2 bytes left over are dropped without an error.
    EXPECT_EQ(readAll("data", 4), (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
    writeFile("empty", "");
    EXPECT_TRUE(readAll("empty", 4).empty());
    writeFile("short", "abc");
    // Three bytes are less than one record, so the file is at its end as soon as it is opened.
    EXPECT_TRUE(readAll("short", 4).empty());
}

TEST(RecordFile, OpenFailuresCarryTheirCodes) {
    ScratchDir dir;
    EXPECT_EQ(openFailure("missing"), std::make_pair(2, std::string("File not found")));
    EXPECT_EQ(openFailure("nofolder/missing"), std::make_pair(3, std::string("Invalid filename")));
    std::filesystem::create_directory(inScratch("folder"));
    EXPECT_EQ(openFailure("folder"), std::make_pair(5, std::string("File access denied")));
    writeFile("plain", "data");
    EXPECT_EQ(openFailure("plain/below").first, 3); // a file where a folder should be
    // A missing file's error names it, so that the window can say which one it looked for.
    try {
        RecordFile file(inScratch("PipeData 01.dbs"), 77);
        ADD_FAILURE() << "opened a missing file";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_EQ(e.fileName(), inScratch("PipeData 01.dbs"));
    }
}

TEST(RecordFile, ReadsAFileWithoutWritePermission) {
    ScratchDir dir;
    writeFile("readonly", "12345678");
    tavrin::testing::makeReadOnly(inScratch("readonly"));
    // Opening may ask for read access only; a request to write as well would be refused to an
    // ordinary user.
    EXPECT_EQ(readAll("readonly", 4), (std::vector<std::string>{"1234", "5678"}));
}

TEST(RecordFile, AFileThatShrankAfterOpeningFailsOnRead) {
    ScratchDir dir;
    writeFile("data", "AAAABBBB");
    RecordFile file(inScratch("data"), 4);
    // Cuts the file from two records to one and a half while it is open.
    std::filesystem::resize_file(inScratch("data"), 6);
    char buffer[4];
    file.read(buffer);
    EXPECT_EQ(std::string(buffer, 4), "AAAA");
    // The end still follows from the 8 bytes found at opening. Measured afresh, the 2 bytes left
    // would count as a trailing part and the file would be at its end.
    ASSERT_FALSE(file.atEnd());
    try {
        file.read(buffer);
        FAIL() << "expected a read failure";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 100);
        EXPECT_STREQ(e.what(), "Read beyond end of file");
    }
    EXPECT_EQ(std::string(buffer, 2), "BB"); // what was read stays in the buffer
    file.close();
    file.close(); // closing twice is harmless
}

// The whole rest at once reads the same records, after any read one by one, and fails the same
// way on a file that shrank after it was opened.
TEST(RecordFile, ReadsTheRestAtOnce) {
    ScratchDir dir;
    writeFile("data", "AAAABBBBCCCCxy");
    RecordFile file(inScratch("data"), 4);
    char first[4];
    file.read(first);
    // Three whole records less the one already read leave 8 bytes. readRest is given no length, so
    // the caller must provide room for all the remaining records.
    char rest[8];
    file.readRest(rest);
    EXPECT_EQ(std::string(first, 4) + std::string(rest, 8), "AAAABBBBCCCC");
    // The trailing "xy" does not keep the file from being at its end.
    EXPECT_TRUE(file.atEnd());
    file.close();

    RecordFile shrinking(inScratch("data"), 4);
    std::filesystem::resize_file(inScratch("data"), 6);
    // Sized for the three records present at opening, although just 6 bytes are left to read.
    char all[12];
    try {
        shrinking.readRest(all);
        FAIL() << "expected a read failure";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 100);
    }
}

TEST(TextFile, ExistsAndReadsLineByLine) {
    ScratchDir dir;
    // The length of 17 is given because the text contains a NUL, at which a plain literal would
    // end.
    writeFile("settings", std::string("line 1\r\nline\0 2\r\n", 17));
    EXPECT_TRUE(fileExists(inScratch("settings")));
    EXPECT_FALSE(fileExists(inScratch("missing")));
    std::filesystem::create_directory(inScratch("folder"));
    // A folder exists under this name, but it does not count as a file.
    EXPECT_FALSE(fileExists(inScratch("folder")));
    TextFileReader file(inScratch("settings"));
    EXPECT_EQ(file.readLine(), "line 1");
    EXPECT_EQ(file.readLine(), std::string("line\0 2", 7));
    EXPECT_EQ(file.readLine(), ""); // past the end
    file.close();
    // A line far longer than the reader's block comes whole.
    writeFile("long", std::string(5000, 'x') + "\r" + std::string(3000, 'y') + "\nz");
    TextFileReader longLines(inScratch("long"));
    // Only the LF ends a line. The lone CR between the two runs is dropped, which joins them into
    // one line of 8000 characters.
    EXPECT_EQ(longLines.readLine(), std::string(5000, 'x') + std::string(3000, 'y'));
    // The last line is returned although no line end follows it.
    EXPECT_EQ(longLines.readLine(), "z");
    for (const auto& [name, code] : {std::pair<const char*, int>{"missing", 2}, {"folder", 5}}) {
        try {
            TextFileReader failing(inScratch(name));
            ADD_FAILURE() << name << " opened";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.code(), code) << name;
        }
    }
}

TEST(ReplaceFileSafely, CreatesAndReplacesLeavingNoTemporaryFile) {
    ScratchDir dir;
    replaceFileSafely(inScratch("TVR01.ini"), "first\r\n");
    EXPECT_EQ(readFile("TVR01.ini"), "first\r\n");
    // An existing file is replaced (on Windows the C library's rename would refuse to).
    replaceFileSafely(inScratch("TVR01.ini"), "second, longer\r\n");
    EXPECT_EQ(readFile("TVR01.ini"), "second, longer\r\n");

    // Empty content must leave an empty file, not remove it or keep the old text.
    replaceFileSafely(inScratch("TVR01.ini"), "");
    EXPECT_EQ(readFile("TVR01.ini"), "");
    // A temporary file left behind by one of the three replacements would show up in this list.
    EXPECT_EQ(scratchEntries(), std::vector<std::string>{"TVR01.ini"});
}

TEST(ReplaceFileSafely, WritesIntoAnotherFolder) {
    ScratchDir dir;
    std::filesystem::create_directory(inScratch("sub"));
    replaceFileSafely(inScratch("sub/file"), "content");
    EXPECT_EQ(readFile("sub/file"), "content");
    // One entry means that no temporary file stays in the target's own folder either.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(inScratch("sub")), std::filesystem::directory_iterator{}), 1);
}

TEST(ReplaceFileSafely, FailuresLeaveEverythingAsItWas) {
    ScratchDir dir;
    std::filesystem::create_directory(inScratch("TVR01.ini"));
    // The file inside makes a loss visible: a folder removed and made anew would be empty.
    writeFile("TVR01.ini/inside", "kept");
    try {
        replaceFileSafely(inScratch("TVR01.ini"), "new");
        FAIL() << "replaced a folder";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 5);
        EXPECT_STREQ(e.what(), "File access denied");
    }
    EXPECT_TRUE(std::filesystem::is_directory(inScratch("TVR01.ini")));
    EXPECT_EQ(readFile("TVR01.ini/inside"), "kept");
    EXPECT_EQ(scratchEntries(), std::vector<std::string>{"TVR01.ini"});

    try {
        replaceFileSafely(inScratch("nofolder/TVR01.ini"), "new");
        FAIL() << "wrote into a missing folder";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.code(), 3);
    }
    // Neither the missing folder nor a temporary file has been created by the failed attempt.
    EXPECT_EQ(scratchEntries(), std::vector<std::string>{"TVR01.ini"});
}

TEST(TextFile, ALineBeyondTheBoundIsRefusedWithItsFileAndLine) {
    const std::string fits(MaxLineBytes - 1, 'x'); // with the CR of its CR LF, the bound exactly
    // The third line is one byte longer than the second: with its CR it has MaxLineBytes + 1
    // bytes.
    const std::string text = "first\r\n" + fits + "\r\n" + fits + "y\r\nlast\r\n";
    TextLineReader lines(text, "case.ini");
    EXPECT_EQ(lines.readLine(), "first");
    EXPECT_EQ(lines.readLine(), fits);
    try {
        lines.readLine();
        ADD_FAILURE() << "a line past the bound was read";
    } catch (const LineTooLongError& e) {
        // Lines count from 1, and the two lines read before make this the third.
        EXPECT_EQ(e.message(), "case.ini:3: Line longer than 1 MiB");
    }
    // An endless line (a device, a pipe that never ends one, even one of CRs alone, which are
    // dropped) is read no further than the bound.
    for (const char byte : {'x', '\0', '\r'}) {
        std::size_t fetched = 0;
        // The source fills the whole room at each call and never reports an end, so the bound
        // alone can stop the reader.
        LineReader endless(
            [&](char* into, std::size_t room) {
                std::fill(into, into + room, byte);
                fetched += room;
                return room;
            },
            "");
        // The CRs must count towards the bound even though they are dropped; counting just the
        // kept characters would loop without end.
        EXPECT_THROW(endless.readLine(), LineTooLongError) << int(byte);
        // The reader fetches in blocks, so the last one may run past the bound; 512 bytes are
        // allowed for that.
        EXPECT_LE(fetched, MaxLineBytes + 512) << int(byte);
    }
}
