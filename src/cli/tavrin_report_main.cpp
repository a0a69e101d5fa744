// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/ReportCommand.h"
#include "cli/Terminal.h"
#include "runtime/InputFile.h"
#include "runtime/Number.h"
#include "runtime/OutOfMemory.h"
#include "runtime/PlatformSystem.h"
#include "runtime/StandardOutput.h"

int main(int argc, char** argv) {
    const char* const program = "tavrin-report";
    tavrin::platform::prepareStandardStreams();
    tavrin::exitOnUncaughtOutOfMemory(program);
    std::ios::sync_with_stdio(false);
    // Standard output through a buffer that keeps the reason of a failed write, for the message.
    tavrin::DescriptorOutputBuffer output(tavrin::platform::standardOutput());
    std::ostream out(&output);
    int status = 1;
    try {
        const std::vector<std::string> args = tavrin::platform::commandLineArguments(argc, argv);
        // Numbers are read and written with the user's decimal separator, as in the window.
        const bool autoColour = tavrin::cli::autoColourWanted(tavrin::platform::standardOutputIsColourTerminal(),
                                                              std::getenv("NO_COLOR"), std::getenv("TERM"));
        // Standard input is read straight from its descriptor: a failure to read it is a message.
        tavrin::InputFile standardInput = tavrin::InputFile::standardInput();
        status = tavrin::cli::runReportCommand(args, standardInput.fetch(), out, std::cerr, autoColour,
                                               tavrin::decimalSeparatorFromEnvironment());
    } catch (const std::bad_alloc&) {
        status = tavrin::reportOutOfMemory(program);
    }
    return tavrin::finishOutput(program, output, status);
}
