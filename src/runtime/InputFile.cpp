// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/InputFile.h"

#include <algorithm>
#include <utility>

#include "runtime/PlatformSystem.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

InputFile::InputFile(const std::string& fileName) : name_(fileName) {
    unsigned long long size = 0;
    file_ = platform::openRegularForReading(fileName, size);
}

InputFile InputFile::standardInput() { return InputFile(StandardInputName, platform::standardInput(), false); }

// `other` is left with NoFile, so its destructor closes nothing. A fetch() taken from it earlier
// still reads through it and then fails with code 103.
InputFile::InputFile(InputFile&& other) noexcept
    : name_(std::move(other.name_)), file_(std::exchange(other.file_, platform::NoFile)), owned_(other.owned_) {}

InputFile::~InputFile() {
    // A destructor must not throw, so a failed close goes unreported here; close() reports it.
    if (file_ != platform::NoFile && owned_) platform::tryClose(file_);
}

std::size_t InputFile::read(char* into, std::size_t room) {
    if (file_ == platform::NoFile) throw InOutError::fromCode(103, name_); // the run time's "file not open"
    if (!owned_) return platform::readStandardInput(into, room);
    return platform::readSome(file_, into, room, name_);
}

void InputFile::close() {
    if (file_ == platform::NoFile) return;
    const platform::FileHandle file = std::exchange(file_, platform::NoFile); // gone even when the close fails
    // Standard input stays open, but later reads through this object fail.
    if (owned_) platform::closeFile(file, name_);
}

ByteFetch textFetch(const std::string& text) {
    // The offset lives in the closure, so a copy of the function advances on its own.
    return [&text, offset = std::size_t{0}](char* into, std::size_t room) mutable {
        // Ten bytes with room 4 come as 4, 4, 2, then 0.
        const std::size_t n = std::min(room, text.size() - offset);
        text.copy(into, n, offset);
        offset += n;
        return n;
    };
}

} // namespace tavrin
