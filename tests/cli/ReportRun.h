// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tavrin-report's command run in the test's own process, as `tavrin-report -C FOLDER ARGS...` in
// the running test's scratch folder, with its exit status and what it wrote.

#include <sstream>
#include <string>
#include <vector>

#include "cli/ReportCommand.h"
#include "runtime/InputFile.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

namespace tavrin::testing {

struct CommandRun {
    int status;
    std::string out, err;
};

// `stdinText` is the standard input; `terminal` and `separator` are what the program would find
// (standard output a terminal, the locale's decimal separator).
inline CommandRun runCommand(const std::vector<std::string>& args, const std::string& stdinText = "",
                             bool terminal = false, char separator = '.') {
    std::ostringstream out, err;
    std::vector<std::string> all = {"-C", scratchFolder()};
    all.insert(all.end(), args.begin(), args.end());
    const int status = cli::runReportCommand(all, textFetch(stdinText), out, err, terminal, separator);
    return {status, out.str(), err.str()};
}

// The command with `entries` as an ENTRIES file on the standard input ("-" after `args`).
inline CommandRun runWithEntries(std::vector<std::string> args, const EntryTexts& entries) {
    args.push_back("-");
    return runCommand(args, settingsFileText(entries));
}

} // namespace tavrin::testing
