// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorkingFolder.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

#include "app/WindowCommandLine.h"
#include "cli/Terminal.h"

namespace tavrin::app {

bool enterFolders(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (::chdir(folder.c_str()) == 0) continue;
        // As make -C and tar -C say it, and tavrin-catalogue a file it cannot open.
        cli::printMessage(std::cerr, folder + ": " + std::strerror(errno), WindowProgram);
        return false;
    }
    return true;
}

} // namespace tavrin::app
