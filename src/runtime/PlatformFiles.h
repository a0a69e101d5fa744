// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file operations that differ from one operating system to another, each a small
// function that the portable readers and writers (InputFile, RecordFile, OutputFile) are built
// on. One source file implements them per system (PlatformFilesPosix.cpp,
// PlatformFilesWindows.cpp). Every failure is an InOutError about the file's name as the caller
// gave it, with the run time's code.
//
// File names are the program's byte strings: the system's own bytes on POSIX; on Windows the
// UTF-16 names as WTF-8 (Utf16.h), which every name, even one with a lone surrogate, survives.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tavrin::platform {

// An open file: the system's descriptor (POSIX) or handle (Windows) as an integer.
using FileHandle = std::intptr_t;
inline constexpr FileHandle NoFile = -1;

// The run-time code (InOutError) of a failed system call's error (errno on POSIX, GetLastError()
// on Windows): 2, 3, 4, 5, 100 or 101 of the table, nothing for an error reported by its own
// number. A missing file in a folder that does not exist is an invalid name (3).
std::optional<int> runTimeCode(int systemError, const std::string& fileName);

// Where the folders of a name end: the position of its last folder separator ('/', and on
// Windows '\' as well), npos for a bare name.
std::size_t lastSeparator(const std::string& fileName);
// Whether a name stands on its own, rather than in the working folder ("/x"; "C:\x", "\\server\x").
bool isAbsolute(const std::string& fileName);
// The name as the C++ library's file system functions take it.
std::filesystem::path fileSystemPath(const std::string& fileName);

// Whether something other than a folder exists by that name.
bool fileExists(const std::string& fileName);
// Whether the folder part of a name (up to its last separator) is a folder; a bare name's
// folder, the working folder, always is.
bool folderOfExists(const std::string& fileName);

// Reads up to `room` bytes; 0 at the end. Throws.
std::size_t readSome(FileHandle file, char* into, std::size_t room, const std::string& fileName);

// Opens an existing regular file for reading, without waiting on it: a named pipe or a
// device is refused without being read (a pipe without writer would block the open, a device
// may never end), and so is a folder ("File access denied"). Fills `size` with its size.
FileHandle openRegularForReading(const std::string& fileName, unsigned long long& size);

// The file that a name stands for, to tell two names of one file apart from two files
// (through links, hard or symbolic, and whatever the spelling of the path).
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long file = 0;
    bool operator==(const FileIdentity&) const = default;
};
// Nothing when there is no such file (or it cannot be looked at).
std::optional<FileIdentity> fileIdentity(const std::string& fileName);

// Whether a file named for writing is written where it is, rather than replaced: a file that
// exists and is neither a regular file nor a folder (a device, a named pipe), or a name that
// stands for one of the process's own descriptors (standard output, say), whatever is behind it.
bool writtenInPlace(const std::string& fileName);

// Opens such a file for writing, as it is: nothing is created or cut.
FileHandle openInPlaceForWriting(const std::string& fileName);

// The file that a replacement of `fileName` puts its content in: symbolic links followed to
// the file they name, so that the file behind a link is replaced and the link stays.
std::string replacementTarget(const std::string& fileName);

// Checks that `target` may be replaced, as a save asks for it: an existing file that may not be
// written is refused ("File access denied") before anything is made.
void checkReplaceable(const std::string& target, const std::string& fileName);

// Creates a new, empty temporary file in the folder of `target`, with `target`'s permissions
// when it exists (the usual ones for a new file otherwise), and returns it with its name in
// `temporaryName`. A folder where nothing may be made is "File access denied".
FileHandle createTemporaryBeside(const std::string& target, std::string& temporaryName, const std::string& fileName);

// Writes all `size` bytes, or throws.
void writeAll(FileHandle file, const char* data, std::size_t size, const std::string& fileName);
// The same without throwing: 0, or the system's error of the write that failed.
int tryWriteAll(FileHandle file, const char* data, std::size_t size) noexcept;

// Makes what was written durable, where the file allows it (a device or a pipe is not synced).
void syncToDisk(FileHandle file, const std::string& fileName);

// Closes the file; the handle is gone even when the system reports a failure, which throws.
void closeFile(FileHandle file, const std::string& fileName);
// The same without throwing: 0, or the system's error.
int tryClose(FileHandle file) noexcept;

// Puts the temporary file in place of `target` in one step: a reader sees the old file or
// the new one, never a mix, and after a crash one of the two is there whole.
void replaceWithTemporary(const std::string& temporaryName, const std::string& target, const std::string& fileName);

// Removes a temporary file that was not put in place; failures are ignored.
void removeTemporary(const std::string& temporaryName) noexcept;

} // namespace tavrin::platform
