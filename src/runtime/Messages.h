// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own checks ("Error in input data.", "Error #1.<size>", "Error #2.") are not
// exceptions: the core reports them here and goes on or stops as each procedure says. The
// window shows each in a modal "Error" dialog; the command-line tools print them.

#include <string>

namespace tavrin {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const std::string& text) = 0;
};

} // namespace tavrin
