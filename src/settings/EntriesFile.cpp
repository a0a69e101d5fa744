// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/EntriesFile.h"

#include <cstdio>

#include "runtime/InputFile.h"
#include "settings/Settings.h"

namespace tavrin {

namespace {

// Checks a file's bytes before any of them become entries. readEntriesFile gathers a bounded
// content, entriesFileProblem walks it and returns a phrase or an empty string, and only an empty
// phrase leads on to parseSettingsText. The phrase is worded to follow "it" in
// notEntriesFileMessage.
constexpr char EndOfText = '\x1a';

std::string byteName(unsigned char byte) {
    if (byte == 0) return "a NUL byte";
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(byte));
    return std::string("the control byte 0x") + hex;
}

} // namespace

std::string entriesFileProblem(const std::string& content) {
    if (content.size() > MaxEntriesFileBytes) return "is larger than 64 KiB";
    std::size_t lines = 0; // lines begun so far
    bool lastEmpty = true; // whether the line begun last holds nothing yet
    bool inLine = false;   // whether a line has begun and not ended
    for (const char c : content) {
        if (c == EndOfText) break;
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            // A line is counted at its first byte, so an LF counts one only when nothing came
            // before it: "a", LF, LF, "b" makes three lines.
            if (!inLine) {
                ++lines;
                lastEmpty = true;
            }
            inLine = false;
            continue;
        }
        if (c == '\r') continue; // dropped by the line rules, wherever it stands
        // Between lines the byte would begin the next one, hence the added 1. A tab is refused
        // too.
        if (byte < 0x20 || byte == 0x7f)
            return "holds " + byteName(byte) + " on line " + std::to_string(lines + (inLine ? 0 : 1));
        if (!inLine) {
            ++lines;
            inLine = true;
        }
        lastEmpty = false;
    }
    // A bare LF after eleven ended lines makes twelve; a twelfth line holding even a blank is
    // still refused.
    if (lines == 12 && lastEmpty) lines = 11;
    if (lines == 11) return "";
    if (lines == 0) return "is empty";
    return "has " + std::to_string(lines) + (lines == 1 ? " line" : " lines") + ", not eleven";
}

EntriesFileRead readEntriesFile(const std::string& fileName) {
    InputFile file(fileName);
    std::string content;
    char block[4096];
    // Going on until the limit is passed lets the size check refuse a large file without reading
    // it all.
    while (content.size() <= MaxEntriesFileBytes) {
        const std::size_t got = file.read(block, sizeof block);
        if (got == 0) break;
        content.append(block, got);
    }
    file.close();
    EntriesFileRead read;
    read.problem = entriesFileProblem(content);
    if (read.problem.empty()) read.entries = parseSettingsText(content);
    return read;
}

std::string notEntriesFileMessage(const std::string& shownName, const std::string& problem) {
    return "\"" + shownName + "\" is not an entries file (eleven lines, one entry text a line): it " + problem + ".";
}

} // namespace tavrin
