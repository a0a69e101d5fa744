// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace tavrin {

int finishStandardOutput(const char* program, int status) {
    errno = 0;
    std::cout.flush();
    int error = std::cout ? 0 : (errno != 0 ? errno : EIO);
    // The C streams hold their own buffer (Qt's help text goes through it); closing the
    // descriptor also reports a failure that a file system defers to close.
    if (std::fflush(stdout) != 0 && error == 0) error = errno;
    if (std::fclose(stdout) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (error == 0) return status;
    std::cerr << program << ": write error: " << std::strerror(error) << '\n';
    return 1;
}

} // namespace tavrin
