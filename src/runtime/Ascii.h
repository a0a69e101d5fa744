// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace tavrin {

// Upper-cases the ASCII letters a to z only; every other byte is left as it is.
inline char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string upperCase(std::string text);

// upperCase(text) == upper, without building a string; `upper` must be upper-cased already.
bool equalsUpperCased(std::string_view text, std::string_view upper);

// Latin-1 bytes (the entries', the data files', a figure's with the user's decimal separator)
// as UTF-8, for texts that put them together with words of other scripts or symbols.
std::string latin1ToUtf8(std::string_view latin1);

} // namespace tavrin
