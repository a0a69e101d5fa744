// SPDX-License-Identifier: GPL-3.0-or-later
// The program's surroundings of PlatformSystem.h on Windows.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <cstdio>
#include <fcntl.h>
#include <io.h>
// windows.h first: shellapi.h builds on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "runtime/InputFile.h"
#include "runtime/PlatformSystem.h"
#include "runtime/RunTimeError.h"
#include "runtime/Utf16.h"

namespace tavrin::platform {

namespace {

FileHandle standardHandle(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    // A stream the program was started without is no handle at all: using it fails as a bad
    // handle does, rather than looking like a file that was never opened.
    return reinterpret_cast<FileHandle>(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace

void prepareStandardStreams() {
    // The C library's streams (std::cerr, a message) in binary mode: "\n" stays LF. Nothing
    // takes a missing standard handle's place on Windows, so there is nothing to reserve.
    for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

FileHandle standardInput() { return standardHandle(STD_INPUT_HANDLE); }
FileHandle standardOutput() { return standardHandle(STD_OUTPUT_HANDLE); }
FileHandle standardError() { return standardHandle(STD_ERROR_HANDLE); }

int closeStandardStream(FileHandle) noexcept {
    // Windows reports a failure when the write fails, never later; the handle stays the C
    // library's, which closes it at the exit.
    return 0;
}

std::size_t readStandardInput(char* into, std::size_t room) {
    return readSome(standardInput(), into, room, StandardInputName);
}

bool standardOutputIsColourTerminal() {
    const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) return false; // a file or a pipe
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
    return ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::string systemErrorText(int systemError) {
    // The failures of writing standard output, in the words a POSIX system has for them.
    switch (static_cast<DWORD>(systemError)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "No space left on device";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return "Broken pipe";
    case ERROR_ACCESS_DENIED:
        return "Permission denied";
    case ERROR_INVALID_HANDLE:
        return "Bad file descriptor";
    default:
        break;
    }
    char* text = nullptr;
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(systemError), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                         reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result = length > 0 && text ? std::string(text, length) : "Error " + std::to_string(systemError);
    if (text) ::LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == '.'))
        result.pop_back();
    return result;
}

std::vector<std::string> commandLineArguments(int, char**) {
    // The UTF-16 command line, not the C library's argv in the code page, which loses every
    // character that the code page lacks.
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (!words) return arguments;
    for (int i = 1; i < count; ++i) {
        const std::wstring word(words[i]);
        arguments.push_back(wtf8FromUtf16(std::u16string(word.begin(), word.end())));
    }
    ::LocalFree(words);
    return arguments;
}

char userDecimalSeparator() {
    wchar_t separator[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // One character and its end; the program's texts are single bytes (Latin-1).
    if (length == 2 && separator[0] != 0 && separator[0] < 0x100) return static_cast<char>(separator[0]);
    return '.';
}

} // namespace tavrin::platform
