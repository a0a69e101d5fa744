// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/RecordFile.h"

#include <algorithm>
#include <memory>

#include "runtime/PlatformFiles.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

// The data files are only ever read, so they are opened read-only: a catalogue installed
// without write permission reads as well as any other.
RecordFile::RecordFile(const std::string& fileName, std::size_t recordSize) : name_(fileName), recordSize_(recordSize) {
    unsigned long long size = 0;
    file_ = platform::openRegularForReading(fileName, size);
    recordCount_ = recordSize_ == 0 ? 0 : size / recordSize_;
}

RecordFile::~RecordFile() {
    if (file_ != platform::NoFile) platform::tryClose(file_);
}

bool RecordFile::atEnd() const { return recordsRead_ >= recordCount_; }

// Records are fetched from the file in blocks and handed out one at a time; a scan over a
// catalogue of a thousand records then costs a few system calls instead of a thousand.
void RecordFile::read(void* buffer) {
    if (file_ == platform::NoFile) throw InOutError::fromCode(103); // the run time's "file not open"
    if (blockPos_ >= blockSize_) fillBlock();
    auto* out = static_cast<unsigned char*>(buffer);
    if (blockPos_ + recordSize_ > blockSize_) {
        // The file shrank since it was opened: hand over what there is, then fail.
        std::copy(block_.get() + blockPos_, block_.get() + blockSize_, out);
        blockPos_ = blockSize_;
        throw InOutError::fromCode(100, name_);
    }
    std::copy_n(block_.get() + blockPos_, recordSize_, out);
    blockPos_ += recordSize_;
    ++recordsRead_;
}

void RecordFile::readRest(void* buffer) {
    if (file_ == platform::NoFile) throw InOutError::fromCode(103);
    auto* out = static_cast<unsigned char*>(buffer);
    const std::size_t wanted = static_cast<std::size_t>(recordCount_ - recordsRead_) * recordSize_;
    // Records read ahead into the block first, then the rest in as few calls as the system allows.
    std::size_t done = std::min(wanted, blockSize_ - blockPos_);
    if (done > 0) std::copy_n(block_.get() + blockPos_, done, out);
    blockPos_ += done;
    while (done < wanted) {
        const std::size_t got = platform::readSome(file_, reinterpret_cast<char*>(out + done), wanted - done, name_);
        if (got == 0) break;
        done += got;
    }
    recordsRead_ += done / recordSize_;
    if (done < wanted) throw InOutError::fromCode(100, name_); // the file shrank since it was opened
}

void RecordFile::fillBlock() {
    constexpr std::size_t BlockBytes = 64 * 1024;
    if (!block_) {
        // Sized once per file for what it holds, so a small file costs a small block.
        const unsigned long long records =
            std::max<unsigned long long>(1, std::min<unsigned long long>(recordCount_, BlockBytes / recordSize_ + 1));
        blockCapacity_ = static_cast<std::size_t>(records) * recordSize_;
        block_ = std::make_unique_for_overwrite<unsigned char[]>(blockCapacity_);
    }
    const unsigned long long remaining = recordCount_ - recordsRead_;
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<unsigned long long>(std::max<unsigned long long>(remaining, 1) * recordSize_, blockCapacity_));
    blockPos_ = 0;
    blockSize_ = 0;
    while (blockSize_ < wanted) {
        const std::size_t got =
            platform::readSome(file_, reinterpret_cast<char*>(block_.get() + blockSize_), wanted - blockSize_, name_);
        if (got == 0) break;
        blockSize_ += got;
    }
}

void RecordFile::close() {
    if (file_ == platform::NoFile) return;
    const platform::FileHandle file = file_;
    file_ = platform::NoFile; // the file is gone even when its close reports an error
    platform::closeFile(file, name_);
}

} // namespace tavrin
