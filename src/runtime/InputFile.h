// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file read from start to end in blocks: one opened by name, or standard input ("-" on a
// command line). Every failure is an InOutError about the file's name ("-" for standard input),
// with the run time's code and message, never an exception of the C++ streams.

#include <cstddef>
#include <functional>
#include <string>

#include "runtime/PlatformFiles.h"

namespace tavrin {

// Where a reader takes its bytes from: fills up to `room` bytes at `into` and returns how many,
// 0 at the end; may throw (an InputFile's failure).
using ByteFetch = std::function<std::size_t(char* into, std::size_t room)>;

// The name that stands for standard input on a command line and in messages about it.
inline constexpr const char* StandardInputName = "-";

class InputFile {
public:
    // Opens a regular file read-only; anything else (a folder, a named pipe, a device) is refused
    // with "File access denied" without waiting on it. Throws InOutError.
    explicit InputFile(const std::string& fileName);
    static InputFile standardInput(); // never closed by this object
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&&) = delete;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& name() const { return name_; }
    // Fills up to `room` bytes at `into` and returns how many; 0 at the end. Throws InOutError.
    // Standard input that is closed or open for writing only fails here, as does a folder.
    std::size_t read(char* into, std::size_t room);
    void close(); // throws InOutError when the system reports a failure
    // read() as a reader's fetch; the file must outlive it.
    ByteFetch fetch() {
        return [this](char* into, std::size_t room) { return read(into, room); };
    }

private:
    InputFile(std::string name, platform::FileHandle file, bool owned)
        : name_(std::move(name)), file_(file), owned_(owned) {}
    std::string name_;
    platform::FileHandle file_ = platform::NoFile;
    bool owned_ = true; // false: standard input
};

// Hands out the bytes of a text held in memory block by block, as a file's are read (the readers'
// fetch): up to `room` bytes at `into` a call, 0 at the end. The text must outlive it.
ByteFetch textFetch(const std::string& text);

} // namespace tavrin
