// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running out of memory ends a program with a message, never with an abort and its core dump.

namespace tavrin {

// Prints "PROGRAM: Not enough memory." on standard error without taking memory, and returns
// the exit status 1.
int reportOutOfMemory(const char* program);

// For the rest of the run, a std::bad_alloc that no handler catches (one thrown where the stack
// cannot be unwound to main, such as inside Qt's event loop or a noexcept function) ends the
// program with reportOutOfMemory's message and status 1. Any other uncaught exception ends it
// as before. `program` must stay valid for the whole run.
void exitOnUncaughtOutOfMemory(const char* program);

} // namespace tavrin
