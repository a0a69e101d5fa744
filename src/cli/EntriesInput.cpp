// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/EntriesInput.h"

#include <iterator>

#include "settings/Settings.h"

namespace tavrin::cli {

EntryTexts readEntries(const std::string& entriesFile, std::istream& in) {
    if (entriesFile == "-")
        return parseSettingsText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    EntryTexts entries;
    LoadSettings(entriesFile, entries);
    return entries;
}

} // namespace tavrin::cli
