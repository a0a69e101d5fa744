// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/OutOfMemory.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <unistd.h>

namespace tavrin {

namespace {

const char* terminatingProgram = nullptr;
std::terminate_handler previousHandler = nullptr;

void writeAll(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t put = ::write(STDERR_FILENO, text, left);
        if (put <= 0) return; // nothing more can be said
        text += put;
        left -= static_cast<std::size_t>(put);
    }
}

[[noreturn]] void onTerminate() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            ::_exit(reportOutOfMemory(terminatingProgram));
        } catch (...) {
        }
    }
    if (previousHandler) previousHandler();
    std::abort();
}

} // namespace

int reportOutOfMemory(const char* program) {
    // Plain writes: the stream objects might want memory that is not there.
    writeAll(program);
    writeAll(": Not enough memory.\n");
    return 1;
}

void exitOnUncaughtOutOfMemory(const char* program) {
    terminatingProgram = program;
    previousHandler = std::set_terminate(onTerminate);
}

} // namespace tavrin
