// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Ascii.h"

namespace tavrin {

// Byte-wise text helpers that work without a locale: ASCII upper-casing, a comparison against it,
// and the widening of Latin-1 to UTF-8.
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

std::string latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // A byte from 0x80 up is its own code point and needs two bytes: 0xE9 becomes 0xC3,
            // then 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

} // namespace tavrin
