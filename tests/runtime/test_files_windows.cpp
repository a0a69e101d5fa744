// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows forms of what the files must do everywhere: the system's error codes mapped onto
// the run time's, both folder separators, a read-only file kept whole, devices written in place,
// and names beyond any code page.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <filesystem>
#include <string>
#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/InputFile.h"
#include "runtime/OutputFile.h"
#include "runtime/RecordFile.h"
#include "runtime/RunTimeError.h"
#include "runtime/TextFile.h"
#include "runtime/Utf16.h"
#include "support/Fixtures.h"

using namespace tavrin;
using tavrin::testing::inScratch;
using tavrin::testing::readFile;
using tavrin::testing::ScratchDir;
using tavrin::testing::writeFile;
namespace fs = std::filesystem;

namespace {

// Runs opening and replacing on real files and compares the code and message of the InOutError
// they end in. The helper failure calls a step through a function pointer and gives code 0 and
// "done" when nothing is thrown, so an unexpected success fails the comparison. Names are passed
// to the run time as WTF-8, and widePath turns them into UTF-16 where a test asks the system
// itself. Each test first makes a ScratchDir, which has to outlive the files used in it.
std::pair<int, std::string> failure(void (*step)(const std::string&), const std::string& name) {
    try {
        step(name);
    } catch (const InOutError& e) {
        return {e.code(), e.what()};
    }
    return {0, "done"};
}

// Closes the file at once, so that a successful open leaves nothing open for the steps after it.
void openForReading(const std::string& name) { RecordFile(name, 4).close(); }
void replaceWithNew(const std::string& name) { replaceFileSafely(name, "new"); }

// Goes through UTF-16 because a path made from a narrow string could be read in the code page.
// wchar_t has 16 bits on Windows, so the units are copied one to one, surrogates included.
fs::path widePath(const std::string& name) {
    const std::u16string text = utf16FromWtf8(name);
    return fs::path(std::wstring(text.begin(), text.end()));
}

} // namespace

TEST(WindowsErrors, SystemCodesMapOntoTheRunTimesCodes) {
    ScratchDir dir;
    const std::pair<DWORD, int> cases[] = {
        {ERROR_PATH_NOT_FOUND, 3}, {ERROR_INVALID_NAME, 3}, {ERROR_TOO_MANY_OPEN_FILES, 4}, {ERROR_ACCESS_DENIED, 5},
        {ERROR_WRITE_PROTECT, 5},  {ERROR_HANDLE_EOF, 100}, {ERROR_HANDLE_DISK_FULL, 101},  {ERROR_DISK_FULL, 101},
    };
    for (const auto& [err, code] : cases) EXPECT_EQ(InOutError::fromSystemError(int(err), "plain").code(), code) << err;
    // This system code alone does not settle the result: with an existing folder it gives 2, while
    // the names below, whose folder is missing, give 3.
    EXPECT_EQ(InOutError::fromSystemError(ERROR_FILE_NOT_FOUND, "missing").code(), 2);
    EXPECT_EQ(InOutError::fromSystemError(ERROR_FILE_NOT_FOUND, dir.path() + "\\missing").code(), 2);
    for (const char* name : {"nofolder/missing", "nofolder\\missing"})
        EXPECT_STREQ(InOutError::fromSystemError(ERROR_FILE_NOT_FOUND, name).what(), "Invalid filename") << name;
    // A sharing violation is reported by its number, as the run time always did.
    EXPECT_STREQ(InOutError::fromSystemError(ERROR_SHARING_VIOLATION, "plain").what(), "I/O error 32");
    // The backslash ends a folder here, and the blank in "Program Files" has no effect.
    EXPECT_EQ(programTitle("C:\\Program Files\\Tavrin\\TAVRIN.EXE"), "Tavrin");
}

TEST(WindowsFiles, EitherSeparatorNamesAMissingFolderOrAFolderInAFilesPlace) {
    ScratchDir dir;
    fs::create_directory(inScratch("folder"));
    writeFile("plain", "data");
    for (const char* separator : {"/", "\\"}) {
        SCOPED_TRACE(separator);
        const std::string root = dir.path() + separator;
        EXPECT_EQ(failure(openForReading, root + "missing"), std::make_pair(2, std::string("File not found")));
        EXPECT_EQ(failure(openForReading, root + "nofolder" + separator + "missing"),
                  std::make_pair(3, std::string("Invalid filename")));
        // A file in a folder's place gives the same code as a missing folder.
        EXPECT_EQ(failure(openForReading, root + "plain" + separator + "below").first, 3);
        EXPECT_EQ(failure(openForReading, root + "folder"), std::make_pair(5, std::string("File access denied")));
        EXPECT_EQ(failure(replaceWithNew, root + "nofolder" + separator + "TVR01.ini").first, 3);
        EXPECT_EQ(failure(replaceWithNew, root + "folder"), std::make_pair(5, std::string("File access denied")));
    }
    // The refused replacements, one with each separator, must have left the folder in place.
    EXPECT_TRUE(fs::is_directory(inScratch("folder")));
    EXPECT_FALSE(fileExists(inScratch("folder")));
    EXPECT_TRUE(fileExists(dir.path() + "\\plain"));
}

TEST(WindowsFiles, AReadOnlyFileIsReadButNotReplaced) {
    ScratchDir dir;
    writeFile("TVR01.ini", "old\r\n");
    // Windows has no separate write bits, so taking all three away sets the read-only attribute.
    fs::permissions(inScratch("TVR01.ini"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Without the attribute the refusal below would prove nothing, so the test stops here if it is
    // not set.
    ASSERT_NE(::GetFileAttributesW(widePath(inScratch("TVR01.ini")).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(failure(replaceWithNew, inScratch("TVR01.ini")), std::make_pair(5, std::string("File access denied")));
    EXPECT_EQ(readFile("TVR01.ini"), "old\r\n");
    TextFileReader reader(inScratch("TVR01.ini"));
    EXPECT_EQ(reader.readLine(), "old");
    reader.close();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1); // no temporary left
}

TEST(WindowsFiles, ADeviceIsWrittenInPlace) {
    ScratchDir dir;
    OutputFile device("NUL");
    device.write("thrown away");
    device.commit();
    // No entry at all: neither a temporary file nor an ordinary file called NUL has been made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 0);
    // A device is no file to read records from.
    EXPECT_EQ(failure(openForReading, "NUL"), std::make_pair(5, std::string("File access denied")));
}

TEST(WindowsFiles, NamesBeyondTheCodePageAreKeptWhole) {
    ScratchDir dir;
    // Greek, CJK and a character beyond the basic plane (a surrogate pair in UTF-16), as WTF-8.
    const std::string name = inScratch("\xce\xb1\xce\xb2 \xe7\xae\xa1 \xf0\x9f\x94\xa7.ini");
    replaceFileSafely(name, "bytes\r\n");
    // Looks the file up by a path converted in the test. fileExists alone would also find a name
    // that was garbled the same way in writing and in looking up.
    EXPECT_TRUE(fs::exists(widePath(name)));
    EXPECT_TRUE(fileExists(name));
    TextFileReader reader(name);
    EXPECT_EQ(reader.readLine(), "bytes");
    // Both conversions together must give back the same bytes: F0 9F 94 A7 becomes the pair D83D
    // DD27 and then the four bytes again.
    EXPECT_EQ(wtf8FromUtf16(utf16FromWtf8(name)), name);
}
