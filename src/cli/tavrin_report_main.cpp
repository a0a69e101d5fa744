// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/ReportCommand.h"
#include "runtime/Number.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    // Numbers are read and written with the user's decimal separator, as in the window.
    const int status = tavrin::cli::runReportCommand(args, std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1,
                                                     tavrin::decimalSeparatorFromEnvironment());
    std::cout.flush();
    return status;
}
