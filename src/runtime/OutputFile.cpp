// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/OutputFile.h"

#include <utility>

namespace tavrin {

namespace {

// Writes go to the system in blocks of this size: a PDF painter's many small writes cost a
// few system calls.
constexpr std::size_t BufferBytes = 64 * 1024;

} // namespace

OutputFile::OutputFile(std::string fileName) : name_(std::move(fileName)) {
    // Writing in place leaves target_ and temporary_ empty, so commit() renames nothing and
    // discard() removes nothing.
    if (platform::writtenInPlace(name_)) {
        file_ = platform::openInPlaceForWriting(name_);
    } else {
        target_ = platform::replacementTarget(name_);
        platform::checkReplaceable(target_, name_);
        file_ = platform::createTemporaryBeside(target_, temporary_, name_);
    }
    buffer_.reserve(BufferBytes);
}

OutputFile::~OutputFile() {
    if (!committed_) discard();
}

void OutputFile::discard() noexcept {
    if (file_ != platform::NoFile) {
        try {
            // The handle is given up before the close, and a failure is swallowed because this
            // runs from the destructor.
            platform::closeFile(std::exchange(file_, platform::NoFile), name_);
        } catch (...) {
        }
    }
    if (!temporary_.empty()) platform::removeTemporary(std::exchange(temporary_, std::string()));
}

void OutputFile::write(std::string_view bytes) {
    // Flushing first keeps the bytes in order: with 65,000 buffered, 1,000 more would pass 65,536,
    // so the 65,000 go out and the 1,000 start a new block. A piece of 65,536 or more always finds
    // the buffer empty below and skips it.
    if (buffer_.size() + bytes.size() > BufferBytes) flush();
    if (bytes.size() >= BufferBytes)
        platform::writeAll(file_, bytes.data(), bytes.size(), name_);
    else
        buffer_.append(bytes);
}

void OutputFile::flush() {
    if (buffer_.empty()) return;
    platform::writeAll(file_, buffer_.data(), buffer_.size(), name_);
    buffer_.clear();
}

void OutputFile::finish() {
    if (finished_) return;
    flush();
    platform::syncToDisk(file_, name_);
    // If the close throws, file_ is already NoFile, so discard() won't close it twice.
    platform::closeFile(std::exchange(file_, platform::NoFile), name_);
    finished_ = true;
}

void OutputFile::commit() {
    finish();
    if (!temporary_.empty()) {
        // If this throws, temporary_ is still set and committed_ false, so the destructor removes
        // the temporary file.
        platform::replaceWithTemporary(temporary_, target_, name_);
        temporary_.clear();
    }
    committed_ = true;
}

} // namespace tavrin
