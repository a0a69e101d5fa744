// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of PlatformFiles.h on Windows: the wide-character API (names are WTF-8 in
// the program), handles that read and write bytes as they are, and the system's error codes,
// which are the run time's own (2 "File not found", 3 "Invalid filename", 5 "File access
// denied", 32 the sharing violation that "I/O error 32" names).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <algorithm>
#include <atomic>
#include <windows.h>

#include "runtime/PlatformFiles.h"
#include "runtime/RunTimeError.h"
#include "runtime/Utf16.h"

namespace tavrin::platform {

namespace {

constexpr int FileAccessDenied = 5;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile and WriteFile take a DWORD count: larger transfers go in parts.
constexpr std::size_t LargestTransfer = std::size_t{1} << 30;

std::wstring wide(const std::string& fileName) {
    const std::u16string text = utf16FromWtf8(fileName);
    return std::wstring(text.begin(), text.end());
}

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle fileOf(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

[[noreturn]] void fail(DWORD err, const std::string& fileName) {
    throw InOutError::fromSystemError(static_cast<int>(err), fileName);
}
[[noreturn]] void failLast(const std::string& fileName) { fail(::GetLastError(), fileName); }

HANDLE openExisting(const std::string& fileName, DWORD access, DWORD flags = 0) {
    return ::CreateFileW(wide(fileName).c_str(), access, ShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

DWORD attributesOf(const std::string& fileName) { return ::GetFileAttributesW(wide(fileName).c_str()); }

// The folder part of a name, "." for a bare name; a root ("\\", "C:\\") stays whole.
std::string folderOf(const std::string& fileName) {
    const auto slash = lastSeparator(fileName);
    if (slash == std::string::npos) return ".";
    if (slash == 0 || (slash == 2 && fileName[1] == ':')) return fileName.substr(0, slash + 1);
    return fileName.substr(0, slash);
}

} // namespace

std::optional<int> runTimeCode(int systemError, const std::string& fileName) {
    switch (static_cast<DWORD>(systemError)) {
    case ERROR_FILE_NOT_FOUND:
        return folderOfExists(fileName) ? 2 : 3;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
        return 3;
    case ERROR_TOO_MANY_OPEN_FILES:
        return 4;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return FileAccessDenied;
    case ERROR_HANDLE_EOF:
        return 100;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return 101;
    default:
        return std::nullopt; // by its number, as Windows numbers it
    }
}

std::size_t lastSeparator(const std::string& fileName) { return fileName.find_last_of("/\\"); }

bool isAbsolute(const std::string& fileName) {
    if (!fileName.empty() && (fileName[0] == '/' || fileName[0] == '\\')) return true;
    const bool drive = fileName.size() >= 3 &&
                       ((fileName[0] >= 'A' && fileName[0] <= 'Z') || (fileName[0] >= 'a' && fileName[0] <= 'z'));
    return drive && fileName[1] == ':' && (fileName[2] == '/' || fileName[2] == '\\');
}

std::filesystem::path fileSystemPath(const std::string& fileName) { return std::filesystem::path(wide(fileName)); }

bool fileExists(const std::string& fileName) {
    const DWORD attributes = attributesOf(fileName);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool folderOfExists(const std::string& fileName) {
    if (lastSeparator(fileName) == std::string::npos) return true;
    const DWORD attributes = attributesOf(folderOf(fileName));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileHandle openRegularForReading(const std::string& fileName, unsigned long long& size) {
    // A folder is refused by the open itself (access denied); a device or a pipe is opened
    // without a byte read and refused by its type.
    const HANDLE handle = openExisting(fileName, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE) failLast(fileName);
    LARGE_INTEGER length{};
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &length)) {
        ::CloseHandle(handle);
        throw InOutError::fromCode(FileAccessDenied, fileName);
    }
    size = length.QuadPart > 0 ? static_cast<unsigned long long>(length.QuadPart) : 0;
    return fileOf(handle);
}

std::optional<FileIdentity> fileIdentity(const std::string& fileName) {
    const HANDLE handle = openExisting(fileName, 0, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    if (!known) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool writtenInPlace(const std::string& fileName) {
    // A device (NUL, CON, COM1) or a pipe is there to be written into; a file or folder is not.
    const HANDLE handle = openExisting(fileName, 0, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = ::GetFileType(handle);
    ::CloseHandle(handle);
    return type != FILE_TYPE_DISK;
}

FileHandle openInPlaceForWriting(const std::string& fileName) {
    const HANDLE handle = openExisting(fileName, GENERIC_WRITE);
    if (handle == INVALID_HANDLE_VALUE) failLast(fileName);
    return fileOf(handle);
}

// Symbolic links are rare on Windows and need rights to make; the name is replaced as it is.
std::string replacementTarget(const std::string& fileName) { return fileName; }

void checkReplaceable(const std::string& target, const std::string& fileName) {
    // A read-only file may not be replaced; asked outright, since a system that maps the
    // attribute onto file modes (Wine run by root) would let the open below write it.
    const DWORD attributes = attributesOf(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        throw InOutError::fromCode(FileAccessDenied, fileName);
    // A folder refuses the open for writing: access is denied.
    const HANDLE probe = openExisting(target, GENERIC_WRITE);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return;
    }
    const DWORD err = ::GetLastError();
    if (err != ERROR_FILE_NOT_FOUND) fail(err, fileName);
}

FileHandle createTemporaryBeside(const std::string& target, std::string& temporaryName, const std::string& fileName) {
    static std::atomic<unsigned> counter{0};
    const char* const letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0;; ++attempt) {
        // The same folder: the move stays on one volume and replaces in one step.
        unsigned long long seed = (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
                                  ::GetTickCount64() ^
                                  (static_cast<unsigned long long>(counter++) * 0x9E3779B97F4A7C15ULL);
        std::string name = target + ".tmp-";
        for (int i = 0; i < 6; ++i, seed /= 36) name.push_back(letters[seed % 36]);
        const HANDLE handle = ::CreateFileW(wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            temporaryName = name;
            return fileOf(handle);
        }
        const DWORD err = ::GetLastError();
        if ((err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) || attempt == 100) fail(err, fileName);
    }
}

std::size_t readSome(FileHandle file, char* into, std::size_t room, const std::string& fileName) {
    DWORD got = 0;
    if (::ReadFile(handleOf(file), into, static_cast<DWORD>(std::min(room, LargestTransfer)), &got, nullptr))
        return got;
    const DWORD err = ::GetLastError();
    if (err == ERROR_BROKEN_PIPE || err == ERROR_HANDLE_EOF) return 0; // the writer has gone: the end
    fail(err, fileName);
}

int tryWriteAll(FileHandle file, const char* data, std::size_t size) noexcept {
    std::size_t done = 0;
    while (done < size) {
        DWORD put = 0;
        if (!::WriteFile(handleOf(file), data + done, static_cast<DWORD>(std::min(size - done, LargestTransfer)), &put,
                         nullptr))
            return static_cast<int>(::GetLastError());
        if (put == 0) return ERROR_WRITE_FAULT;
        done += put;
    }
    return 0;
}

void writeAll(FileHandle file, const char* data, std::size_t size, const std::string& fileName) {
    if (const int err = tryWriteAll(file, data, size); err != 0) fail(static_cast<DWORD>(err), fileName);
}

void syncToDisk(FileHandle file, const std::string& fileName) {
    // A device or a pipe has nothing to sync.
    if (::GetFileType(handleOf(file)) != FILE_TYPE_DISK) return;
    if (!::FlushFileBuffers(handleOf(file))) failLast(fileName);
}

int tryClose(FileHandle file) noexcept {
    return ::CloseHandle(handleOf(file)) ? 0 : static_cast<int>(::GetLastError());
}

void closeFile(FileHandle file, const std::string& fileName) {
    if (const int err = tryClose(file); err != 0) fail(static_cast<DWORD>(err), fileName);
}

void replaceWithTemporary(const std::string& temporaryName, const std::string& target, const std::string& fileName) {
    // The C library's rename does not replace an existing file; this does, in one step, and
    // returns only when the move is on the disk.
    if (!::MoveFileExW(wide(temporaryName).c_str(), wide(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failLast(fileName);
}

void removeTemporary(const std::string& temporaryName) noexcept { ::DeleteFileW(wide(temporaryName).c_str()); }

} // namespace tavrin::platform
