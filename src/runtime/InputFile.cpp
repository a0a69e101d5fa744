// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "runtime/PlatformFiles.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

namespace {

bool standardInputClosed = false; // at the start, before reserveStandardInput took its place

} // namespace

void reserveStandardInput() {
    if (::fcntl(STDIN_FILENO, F_GETFD) != -1 || errno != EBADF) return;
    // The lowest free descriptor is standard input's: the placeholder lands there.
    const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fd == STDIN_FILENO)
        standardInputClosed = true;
    else if (fd >= 0)
        ::close(fd);
}

InputFile::InputFile(const std::string& fileName) : name_(fileName) {
    unsigned long long size = 0;
    fd_ = platform::openRegularForReading(fileName, size);
}

InputFile InputFile::standardInput() { return InputFile(StandardInputName, STDIN_FILENO, false); }

InputFile::InputFile(InputFile&& other) noexcept
    : name_(std::move(other.name_)), fd_(std::exchange(other.fd_, -1)), owned_(other.owned_) {}

InputFile::~InputFile() {
    if (fd_ >= 0 && owned_) ::close(fd_);
}

std::size_t InputFile::read(char* into, std::size_t room) {
    if (fd_ < 0) throw InOutError::fromCode(103, name_); // the run time's "file not open"
    if (!owned_ && fd_ == STDIN_FILENO && standardInputClosed) throw InOutError::fromErrno(EBADF, name_);
    for (;;) {
        const ssize_t got = ::read(fd_, into, room);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        int err = errno;
        // A descriptor open for writing only (standard input redirected from "0>file") refuses
        // reading: access is denied, where a closed one is reported by its number.
        if (err == EBADF) {
            const int flags = ::fcntl(fd_, F_GETFL);
            if (flags >= 0 && (flags & O_ACCMODE) == O_WRONLY) err = EACCES;
        }
        throw InOutError::fromErrno(err, name_);
    }
}

void InputFile::close() {
    if (fd_ < 0) return;
    const int fd = std::exchange(fd_, -1); // on Linux the descriptor is gone even when close fails
    if (owned_ && ::close(fd) != 0) throw InOutError::fromErrno(errno, name_);
}

ByteFetch textFetch(const std::string& text) {
    return [&text, offset = std::size_t{0}](char* into, std::size_t room) mutable {
        const std::size_t n = std::min(room, text.size() - offset);
        text.copy(into, n, offset);
        offset += n;
        return n;
    };
}

} // namespace tavrin
