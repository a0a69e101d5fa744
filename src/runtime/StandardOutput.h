// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a program that prints on standard output: what it printed must have reached the
// file, or the program says so. Output to a full disk (or /dev/full) or a closed pipe is
// otherwise lost without a word.

#include <streambuf>

#include "runtime/PlatformFiles.h"

namespace tavrin {

// A stream buffer that writes to an open file (standard output) and keeps the system's reason of
// the first write that failed; from then on every write fails, so the stream turns bad and the
// rest of the output is not attempted.
class DescriptorOutputBuffer : public std::streambuf {
public:
    explicit DescriptorOutputBuffer(platform::FileHandle file) : file_(file) {
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    DescriptorOutputBuffer(const DescriptorOutputBuffer&) = delete;
    DescriptorOutputBuffer& operator=(const DescriptorOutputBuffer&) = delete;
    platform::FileHandle file() const { return file_; }
    int error() const { return error_; } // 0 while every write succeeded

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool writeBuffered();

    platform::FileHandle file_;
    int error_ = 0;
    char buffer_[8192];
};

// Flushes `buffer` and closes its file. On a failure prints "PROGRAM: write error: " and
// the system's reason on standard error and returns 1; otherwise returns `status`.
int finishOutput(const char* program, DescriptorOutputBuffer& buffer, int status);

// The same for std::cout and the C library's stdout, for output written through them.
int finishStandardOutput(const char* program, int status);

} // namespace tavrin
