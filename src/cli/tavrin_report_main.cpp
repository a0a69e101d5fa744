// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/ReportCommand.h"
#include "cli/Terminal.h"
#include "runtime/Number.h"
#include "runtime/StandardOutput.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    // Numbers are read and written with the user's decimal separator, as in the window.
    const bool autoColour =
        tavrin::cli::autoColourWanted(isatty(STDOUT_FILENO) == 1, std::getenv("NO_COLOR"), std::getenv("TERM"));
    // Standard output through a buffer that keeps the reason of a failed write, for the message.
    tavrin::DescriptorOutputBuffer output(STDOUT_FILENO);
    std::ostream out(&output);
    const int status = tavrin::cli::runReportCommand(args, std::cin, out, std::cerr, autoColour,
                                                     tavrin::decimalSeparatorFromEnvironment());
    return tavrin::finishOutput("tavrin-report", output, status);
}
