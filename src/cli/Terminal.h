// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How tavrin-report writes what it has to say: a run-time error on standard error as the
// window's error box would show it, and a line in red where the window shows one red.

#include <ostream>
#include <string_view>

#include "runtime/RunTimeError.h"

namespace tavrin::cli {

// Prints the error's message with the error box's full-stop rule; returns the exit status 1.
int printRunTimeError(const RunTimeError& error, std::ostream& err);

// Writes `line` and a line end; in red (ANSI escape) when `red`.
void printLine(std::ostream& out, std::string_view line, bool red);

} // namespace tavrin::cli
