// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace tavrin {

namespace {

int writeError(const char* program, int error) {
    std::cerr << program << ": write error: " << std::strerror(error) << '\n';
    return 1;
}

} // namespace

bool DescriptorOutputBuffer::writeBuffered() {
    const char* next = pbase();
    while (error_ == 0 && next < pptr()) {
        const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0)
            error_ = written < 0 ? errno : EIO;
        else
            next += written;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
}

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type c) {
    if (!writeBuffered()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorOutputBuffer::sync() { return writeBuffered() ? 0 : -1; }

int finishOutput(const char* program, DescriptorOutputBuffer& buffer, int status) {
    buffer.pubsync();
    int error = buffer.error();
    // Closing also reports a failure that a file system defers until then.
    if (::close(buffer.fd()) != 0 && error == 0 && errno != EBADF) error = errno;
    return error == 0 ? status : writeError(program, error);
}

int finishStandardOutput(const char* program, int status) {
    errno = 0;
    std::cout.flush();
    int error = std::cout ? 0 : (errno != 0 ? errno : EIO);
    if (std::fflush(stdout) != 0 && error == 0) error = errno;
    if (std::fclose(stdout) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    return error == 0 ? status : writeError(program, error);
}

} // namespace tavrin
