// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/EntriesInput.h"

#include "settings/Settings.h"

namespace tavrin::cli {

// Yields the entry texts from standard input or a named file, handing both to the settings code so
// they share one format.
EntryTexts readEntries(const std::string& entriesFile, const ByteFetch& standardInput) {
    if (entriesFile == StandardInputName) return readSettingsFrom(standardInput, StandardInputName);
    EntryTexts entries;
    LoadSettings(entriesFile, entries);
    return entries;
}

} // namespace tavrin::cli
