// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tavrin-report: the calculation and its report without the window, plus the list modes.

#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/InputFile.h"

namespace tavrin::cli {

// Runs the command with its arguments (without the program name) on the files of the working
// folder, or of the folder that -C/--directory names, reading and writing numbers with
// `decimalSeparator` (the user's). `autoColour`: whether --color=auto colours
// (autoColourWanted). Returns the exit status: 0 done, 1 a message ended the operation, 2 usage
// error (or, with --batch, a malformed file). "-" as ENTRIES or CASES reads `standardInput`.
int runReportCommand(const std::vector<std::string>& args, const ByteFetch& standardInput, std::ostream& out,
                     std::ostream& err, bool autoColour, char decimalSeparator);

} // namespace tavrin::cli
