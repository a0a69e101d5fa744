// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SheetDetailsText.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tavrin {

namespace {

// Turns the fields of a title block into an INI group and back. parseSheetDetails cuts the text
// into lines, follows which group it is in, finds the field with keyIndex and decodes the value
// with unescapedValue; sheetDetailsText writes the lines with escapedValue. The two value
// functions form a pair, so a change to the escapes in one needs the matching change in the other.
// Both limits end the parse with a problem and no fields.
constexpr std::string_view Group = "sheet";

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller passes at most four hex digits, so the value never exceeds 0xFFFF and three bytes are
// enough: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A value as Qt's INI settings write one: blanks around it dropped, quoted parts taken as they
// are, backslash escapes, and a leading "@@" for a text that starts with "@".
std::string unescapedValue(std::string_view raw) {
    // Trimming comes before the quotes are removed, so blanks just inside the quotes survive.
    raw = trimmed(raw);
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        // A backslash that ends the value has nothing to escape and is kept as a character.
        if (c != '\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const char e = raw[++i];
        switch (e) {
        case 'a':
            out += '\a';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'v':
            out += '\v';
            break;
        case 'x': {
            std::uint32_t value = 0;
            std::size_t digits = 0;
            // A fifth hex digit is ordinary text. The index is left on the last digit taken, since
            // the for loop steps past it.
            while (digits < 4 && i + 1 < raw.size() && hexValue(raw[i + 1]) >= 0) {
                value = value * 16 + static_cast<std::uint32_t>(hexValue(raw[++i]));
                ++digits;
            }
            appendUtf8(out, value);
            break;
        }
        case '0':
            out += '\0';
            break;
        default:
            out += e; // \" \\ \' \? and anything else: the character itself
        }
    }
    // "@@home" becomes "@home". A plain "@Invalid()" is how Qt writes a value that is not set, so
    // it reads as empty.
    if (out.rfind("@@", 0) == 0)
        out.erase(0, 1);
    else if (out == "@Invalid()")
        out.clear();
    return out;
}

// The escaping of Qt's INI settings for a text: control characters and the quote and backslash
// escaped, quotes around a text that holds ";", "," or "=" or starts or ends with a blank.
std::string escapedValue(std::string_view text) {
    std::string out;
    // Doubling the "@" also keeps a text that really is "@Invalid()" from being read as an unset
    // value.
    if (!text.empty() && text.front() == '@') out += '@';
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    for (const char c : text) {
        if (c == ';' || c == ',' || c == '=') needsQuotes = true;
        // A hex digit right after a numeric escape would be read as part of its number, so it is
        // escaped as well: byte 1 followed by "a" is written \x1\x61. The flag stays set here
        // because the digit's own escape has the same problem with the next one.
        if (escapeNextIfHex && hexValue(c) >= 0) {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[static_cast<unsigned char>(c) >> 4];
            out += digits[static_cast<unsigned char>(c) & 0xF];
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        default:
            // Without the cast, bytes of UTF-8 sequences would be negative where char is signed,
            // and would be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char digits[] = "0123456789abcdef";
                out += "\\x";
                if (static_cast<unsigned char>(c) >= 0x10) out += digits[static_cast<unsigned char>(c) >> 4];
                out += digits[static_cast<unsigned char>(c) & 0xF];
                escapeNextIfHex = true;
            } else {
                out += c;
            }
        }
    }
    // The reader trims unquoted values, so a blank at either end would be lost. Only the space is
    // tested, as a tab has already become \t.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

std::optional<std::size_t> keyIndex(std::string_view key) {
    for (std::size_t i = 0; i < SheetDetailKeys.size(); ++i)
        if (key == SheetDetailKeys[i]) return i;
    return std::nullopt;
}

} // namespace

std::size_t utf8Characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

SheetDetailsRead parseSheetDetails(std::string_view text) {
    SheetDetailsRead read;
    if (text.size() > MaxSheetDetailsBytes) {
        read.problem = "the file is larger than 64 KiB";
        return read;
    }
    bool inGroup = false;
    while (!text.empty()) {
        // The line ends at either CR or LF, so a CR LF yields an extra empty line, which is
        // skipped below. With no line end left, the search result is clamped to the size and the
        // rest is the last line.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without its "]" also leaves the group, so the keys after it are ignored
            // until the next "[sheet]".
            inGroup = close != std::string_view::npos && trimmed(line.substr(1, close - 1)) == Group;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const auto index = keyIndex(key);
        // The units' key is not among the six, so it is handled before a missing index skips the
        // line.
        if (key == SheetUnitsKey) {
            // A word of a few letters: a longer value is no system of units, and not kept.
            std::string value = unescapedValue(line.substr(equals + 1));
            read.units = value.size() <= 16 ? std::move(value) : std::string();
            continue;
        }
        if (!index) continue;
        std::string value = unescapedValue(line.substr(equals + 1));
        // The limit applies to the decoded value in characters, not bytes: 300 two-byte letters
        // still pass.
        if (utf8Characters(value) > MaxSheetDetailCharacters) {
            // Fields from earlier lines are dropped too, so that a caller never gets half a file.
            read.texts = {};
            read.given = {};
            read.units.clear();
            read.problem = std::string("the field ") + SheetDetailKeys[*index] + " is longer than " +
                           std::to_string(MaxSheetDetailCharacters) + " characters";
            return read;
        }
        read.texts[*index] = std::move(value);
        read.given[*index] = true;
    }
    return read;
}

std::string sheetDetailsText(const SheetDetailTexts& texts, const SheetDetailKeysGiven& written,
                             std::string_view units) {
    // Indices are sorted instead of the keys, so each still finds its own text and flag. The order
    // comes out as calculation, checked_by, date, prepared_by, project, revision.
    std::array<std::size_t, SheetDetailKeys.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [](std::size_t a, std::size_t b) { return std::string_view(SheetDetailKeys[a]) < SheetDetailKeys[b]; });
    std::string out = "[" + std::string(Group) + "]\n";
    for (const std::size_t i : order)
        if (written[i]) out += std::string(SheetDetailKeys[i]) + "=" + escapedValue(texts[i]) + "\n";
    static_assert(std::string_view("units") > "revision", "the units' key comes last in alphabetical order");
    if (!units.empty()) out += std::string(SheetUnitsKey) + "=" + escapedValue(units) + "\n";
    return out;
}

} // namespace tavrin
