// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"

namespace tavrin::cli {

int printRunTimeError(const RunTimeError& error, std::ostream& err) {
    err << errorBoxText(error.what()) << '\n';
    return 1;
}

void printLine(std::ostream& out, std::string_view line, bool red) {
    if (red)
        out << "\x1b[31m" << line << "\x1b[0m\n";
    else
        out << line << '\n';
}

} // namespace tavrin::cli
