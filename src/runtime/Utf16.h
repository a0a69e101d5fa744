// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-16 texts (Windows file names and command lines) as byte strings and back, by WTF-8: UTF-8
// that also takes a lone surrogate, so that every UTF-16 text, even one that is not valid
// Unicode, comes back unchanged. A byte string that is no such text (a Latin-1 byte, say)
// turns each byte that does not decode into the character of the same value, as Latin-1 would.

#include <string>

namespace tavrin {

std::string wtf8FromUtf16(const std::u16string& text);
std::u16string utf16FromWtf8(const std::string& text);

} // namespace tavrin
