// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "runtime/PlatformSystem.h"

namespace tavrin {

namespace {

// Carries a program's output to its file and turns a failed write into a message and exit status
// 1. A stream fills the buffer's array, and both overflow and sync empty it through writeBuffered,
// which keeps the error code. The two finish functions flush, close, and report the earliest error
// they met.
int writeError(const char* program, const std::string& reason) {
    std::cerr << program << ": write error: " << reason << '\n';
    return 1;
}

} // namespace

bool DescriptorOutputBuffer::writeBuffered() {
    // Once error_ is set nothing more is written; the reset below discards the waiting bytes.
    if (error_ == 0 && pptr() > pbase())
        error_ = platform::tryWriteAll(file_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
}

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type c) {
    if (!writeBuffered()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        // The array has just been emptied, so the character fits.
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorOutputBuffer::sync() { return writeBuffered() ? 0 : -1; }

int finishOutput(const char* program, DescriptorOutputBuffer& buffer, int status) {
    buffer.pubsync();
    int error = buffer.error();
    // Closing also reports a failure that a file system defers until then.
    if (const int closeError = platform::closeStandardStream(buffer.file()); error == 0) error = closeError;
    return error == 0 ? status : writeError(program, platform::systemErrorText(error));
}

int finishStandardOutput(const char* program, int status) {
    // Cleared so that a stale errno is not reported as the flush's reason; EIO stands in when none
    // was set.
    errno = 0;
    std::cout.flush();
    int error = std::cout ? 0 : (errno != 0 ? errno : EIO);
    if (std::fflush(stdout) != 0 && error == 0) error = errno;
    if (std::fclose(stdout) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    // The C library's own error number, in its own words.
    return error == 0 ? status : writeError(program, std::strerror(error));
}

} // namespace tavrin
