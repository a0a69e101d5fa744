// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorkingFolder.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/WindowCommandLine.h"
#include "cli/Terminal.h"
#include "data/Catalogue.h"

namespace tavrin::app {

namespace {

// 0 when `path` is a folder that could be entered (a directory with search permission), else
// the error that entering it would give.
int enterError(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return errno;
    if (!S_ISDIR(status.st_mode)) return ENOTDIR;
    if (::access(path.c_str(), X_OK) != 0) return errno;
    return 0;
}

} // namespace

std::optional<std::string> workingFolder(const std::vector<std::string>& folders) {
    std::string folder = ".";
    for (const std::string& name : folders) {
        // A folder named from the root stands alone; any other is taken in the folder so far.
        folder = Catalogue(folder).path(name);
        if (const int error = enterError(folder)) {
            // As make -C and tar -C say it, and tavrin-catalogue a file it cannot open.
            cli::printMessage(std::cerr, name + ": " + std::strerror(error), WindowProgram);
            return std::nullopt;
        }
    }
    return folder;
}

} // namespace tavrin::app
