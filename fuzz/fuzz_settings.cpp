// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file reader over arbitrary bytes: what is read, written back and read again
// gives the same eleven texts, and no text ever holds a line end or the end-of-file byte.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const tavrin::EntryTexts entries = tavrin::parseSettingsText(content);
    for (const tavrin::Entry& entry : tavrin::Entries) {
        if ((entries.*entry.field).find_first_of(std::string("\r\n\x1a", 3)) != std::string::npos) {
            std::fprintf(stderr, "fuzz_settings: a field holds a line end or byte 26\n");
            std::abort();
        }
    }
    const std::string written = tavrin::settingsFileText(entries);
    if (!(tavrin::parseSettingsText(written) == entries)) {
        std::fprintf(stderr, "fuzz_settings: written entries read back differently\n");
        std::abort();
    }
    if (tavrin::settingsFileText(tavrin::parseSettingsText(written)) != written) {
        std::fprintf(stderr, "fuzz_settings: the file text is not stable\n");
        std::abort();
    }
    return 0;
}
