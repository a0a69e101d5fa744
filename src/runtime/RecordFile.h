// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file of fixed-size records, opened read-only by name. The number of records is the file
// size divided by the record size, rounded down; a trailing partial record is never read.
// Every step reports failure as InOutError with the run time's code and message.

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/PlatformFiles.h"

namespace tavrin {

class RecordFile {
public:
    RecordFile(const std::string& fileName, std::size_t recordSize); // opens; throws InOutError
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // True once as many whole records have been read as the file held when it was opened.
    bool atEnd() const;
    // The number of whole records the file held when it was opened.
    unsigned long long recordCount() const { return recordCount_; }
    // Reads the next record into `buffer` (recordSize bytes). A short read (the file shrank)
    // throws "Read beyond end of file"; the buffer then holds what was read.
    void read(void* buffer);
    // Reads every record not read yet into `buffer` (room for all of them), straight from the
    // file; fails as read() does when the file shrank.
    void readRest(void* buffer);
    void close(); // throws InOutError on failure; called by the destructor if still open

private:
    void fillBlock();

    std::string name_;
    std::size_t recordSize_;
    platform::FileHandle file_ = platform::NoFile;
    unsigned long long recordCount_ = 0;
    unsigned long long recordsRead_ = 0;
    // Records read ahead: bytes [blockPos_, blockSize_) of block_ are still to be handed out.
    std::unique_ptr<unsigned char[]> block_;
    std::size_t blockCapacity_ = 0;
    std::size_t blockSize_ = 0;
    std::size_t blockPos_ = 0;
};

} // namespace tavrin
