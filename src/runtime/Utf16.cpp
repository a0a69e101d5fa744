// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Utf16.h"

namespace tavrin {

namespace {

// Converts between UTF-16 units and bytes, one code point at a time. Going to bytes, a high and
// low surrogate pair is joined into one value and appendCodePoint picks the byte count; going
// back, decodeAt reads one sequence and values from 0x10000 up are split into a pair again. A
// length of 0 from decodeAt is the signal to take a single byte as it is.
bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void appendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point of the sequence at `i` and its length in bytes; 0 bytes when none starts
// there (a stray continuation byte, a cut or overlong sequence, a value past U+10FFFF).
char32_t decodeAt(const std::string& text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // Stays 0 on every failing return; the returned 0 alone would look like a real NUL character.
    length = 0;
    std::size_t count = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // i + count is the index of the last byte needed, so a sequence cut off by the end of the text
    // is refused before it is read.
    if (i + count >= text.size()) return 0;
    for (std::size_t k = 1; k <= count; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // E0 80 80 gives 0, below the 0x800 that three bytes are for, and F4 90 80 80 gives 0x110000:
    // both pass the lead byte test and are caught here. Surrogate values must pass, or lone ones
    // would not come back.
    if (c < least || c > 0x10FFFF) return 0;
    length = count + 1;
    return c;
}

} // namespace

std::string wtf8FromUtf16(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendCodePoint(out, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            appendCodePoint(out, c); // a lone surrogate as the three bytes of its value
        }
    }
    return out;
}

std::u16string utf16FromWtf8(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t c = decodeAt(text, i, length);
        if (length == 0) { // not a sequence: the byte as the character of its value
            out.push_back(static_cast<unsigned char>(text[i]));
            // Only one byte is passed, so a valid sequence right after a stray byte still decodes.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return out;
}

} // namespace tavrin
