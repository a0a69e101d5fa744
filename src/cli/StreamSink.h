// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ostream>

#include "cli/Terminal.h"
#include "runtime/Messages.h"

namespace tavrin::cli {

// Prints each of the program's own messages on its own line after the program's name, the
// message itself unchanged.
class StreamSink : public MessageSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void showMessage(const std::string& text) override { printMessage(out_, text); }

private:
    std::ostream& out_;
};

} // namespace tavrin::cli
