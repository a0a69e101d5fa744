// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"

#include <cstring>

namespace tavrin::cli {

// Writes messages, run-time errors and optionally red lines to the streams it is given, and
// decides from the terminal and two environment values whether colour is wanted; printRunTimeError
// words its error and leaves the printing to printMessage.
void printMessage(std::ostream& err, std::string_view text, std::string_view program) {
    std::string line;
    // The 3 counts the colon, the space and the line end.
    line.reserve(program.size() + text.size() + 3);
    line.append(program).append(": ").append(text).append("\n");
    err.write(line.data(), static_cast<std::streamsize>(line.size()));
}

int printRunTimeError(const RunTimeError& error, std::ostream& err, std::string_view program) {
    printMessage(err, commandLineText(error), program);
    return 1;
}

void printLine(std::ostream& out, std::string_view line, bool red) {
    if (red)
        out << "\x1b[31m" << line << "\x1b[0m\n";
    else
        out << line << '\n';
}

bool autoColourWanted(bool stdoutIsTerminal, const char* noColor, const char* term) {
    if (!stdoutIsTerminal) return false;
    if (noColor != nullptr && noColor[0] != '\0') return false;
    // An unset TERM does not rule out colour.
    return term == nullptr || std::strcmp(term, "dumb") != 0;
}

} // namespace tavrin::cli
