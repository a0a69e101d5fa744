// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file of the eleven entry texts, and their defaults.

#include <string>

#include "data/Entries.h"

namespace tavrin {

// The settings file's content: each text followed by CR LF.
std::string settingsFileText(const EntryTexts& entries);
// Reads eleven lines: a line ends at LF or CR LF, a lone CR is dropped, byte 26 ends the file,
// missing lines are empty, lines after the eleventh are ignored.
EntryTexts parseSettingsText(const std::string& content);

// Writes SettingsFileName in the working directory without ever losing the previous file.
void SaveSettings(const EntryTexts& entries); // throws InOutError
EntryTexts LoadSettings();                    // throws InOutError
bool settingsFileExists();

// The defaults. The size default is the ninth item of the size box and the grade default the
// first item of the grade box at that moment; the caller passes them ("" when absent).
EntryTexts defaultEntries(const std::string& ninthSizeItem, const std::string& firstGradeItem);

} // namespace tavrin
