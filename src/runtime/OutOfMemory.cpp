// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/OutOfMemory.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "runtime/PlatformSystem.h"

namespace tavrin {

namespace {

const char* terminatingProgram = nullptr;
std::terminate_handler previousHandler = nullptr;

void writeAll(const char* text) {
    // A failure leaves nothing more to be said.
    platform::tryWriteAll(platform::standardError(), text, std::strlen(text));
}

[[noreturn]] void onTerminate() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            std::_Exit(reportOutOfMemory(terminatingProgram));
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
