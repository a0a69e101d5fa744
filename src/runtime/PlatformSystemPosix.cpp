// SPDX-License-Identifier: GPL-3.0-or-later
// The program's surroundings of PlatformSystem.h on a POSIX system.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include "runtime/InputFile.h"
#include "runtime/PlatformSystem.h"
#include "runtime/RunTimeError.h"

namespace tavrin::platform {

namespace {

bool standardInputClosed = false; // at the start, before prepareStandardStreams took its place

} // namespace

void prepareStandardStreams() {
    // Files are bytes here already; only a closed standard input needs a placeholder.
    if (::fcntl(STDIN_FILENO, F_GETFD) != -1 || errno != EBADF) return;
    // The lowest free descriptor is standard input's: the placeholder lands there.
    const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fd == STDIN_FILENO)
        standardInputClosed = true;
    else if (fd >= 0)
        ::close(fd);
}

FileHandle standardInput() { return STDIN_FILENO; }
FileHandle standardOutput() { return STDOUT_FILENO; }
FileHandle standardError() { return STDERR_FILENO; }

int closeStandardStream(FileHandle stream) noexcept {
    if (::close(static_cast<int>(stream)) != 0 && errno != EBADF) return errno;
    return 0;
}

std::size_t readStandardInput(char* into, std::size_t room) {
    if (standardInputClosed) throw InOutError::fromSystemError(EBADF, StandardInputName);
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, into, room);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        int err = errno;
        // A descriptor open for writing only (standard input redirected from "0>file") refuses
        // reading: access is denied, where a closed one is reported by its number.
        if (err == EBADF) {
            const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
            if (flags >= 0 && (flags & O_ACCMODE) == O_WRONLY) err = EACCES;
        }
        throw InOutError::fromSystemError(err, StandardInputName);
    }
}

bool standardOutputIsColourTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::string systemErrorText(int systemError) { return std::strerror(systemError); }

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

char userDecimalSeparator() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    char result = '.';
    if (radix && radix[0] != '\0' && radix[1] == '\0') result = radix[0];
    freelocale(loc);
    return result;
}

} // namespace tavrin::platform
