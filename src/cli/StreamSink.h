// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ostream>
#include <string_view>

#include "cli/Terminal.h"
#include "runtime/Messages.h"

namespace tavrin::cli {

// Prints each of the program's own messages on its own line after the program's name, the
// message itself unchanged.
class StreamSink : public MessageSink {
public:
    explicit StreamSink(std::ostream& out, std::string_view program = ReportProgram) : out_(out), program_(program) {}
    void showMessage(const std::string& text) override { printMessage(out_, text, program_); }

private:
    std::ostream& out_;
    std::string_view program_;
};

} // namespace tavrin::cli
