// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a program that prints on standard output: what it printed must have reached the
// file, or the program says so. Output to a full disk (or /dev/full) or a closed pipe is
// otherwise lost without a word.

namespace tavrin {

// Flushes std::cout and closes the standard output. On a failure prints "PROGRAM: write error:
// " and the system's reason on standard error and returns 1; otherwise returns `status`.
int finishStandardOutput(const char* program, int status);

} // namespace tavrin
