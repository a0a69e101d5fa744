// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Ascii.h"

namespace tavrin {

std::string upperCase(std::string text) {
    for (char& c : text) c = upperCase(c);
    return text;
}

bool equalsUpperCased(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upperCase(text[i]) != upper[i]) return false;
    return true;
}

} // namespace tavrin
