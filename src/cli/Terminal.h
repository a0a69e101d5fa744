// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How tavrin-report writes what it has to say: every message on standard error after the
// program's name and a colon, a run-time error as the window's error box words it with the
// name of its file in front, and a line in red where the window shows one red.

#include <ostream>
#include <string>
#include <string_view>

#include "runtime/RunTimeError.h"

namespace tavrin::cli {

inline constexpr std::string_view ReportProgram = "tavrin-report";

// "tavrin-report: " (or the name of the program that prints it), the text (written whole, NUL
// bytes and all) and a line end.
void printMessage(std::ostream& err, std::string_view text, std::string_view program = ReportProgram);

// Prints the error's message with the error box's full-stop rule, after the name of the file
// it is about, as the program opened it, when there is one ("tavrin-report: PipeData 01.dbs:
// File not found."); returns the exit status 1.
int printRunTimeError(const RunTimeError& error, std::ostream& err, std::string_view program = ReportProgram);

// Writes `line` and a line end; in red (ANSI escape) when `red`.
void printLine(std::ostream& out, std::string_view line, bool red);

// Whether --color=auto colours: on a terminal, unless NO_COLOR is set to a non-empty text or
// TERM is "dumb". The two texts are the environment's values, null when unset.
bool autoColourWanted(bool stdoutIsTerminal, const char* noColor, const char* term);

} // namespace tavrin::cli
