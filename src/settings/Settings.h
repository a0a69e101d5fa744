// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file of the eleven entry texts, and their defaults.

#include <string>

#include "data/Entries.h"
#include "runtime/InputFile.h"

namespace tavrin {

// The settings file's content: each text followed by CR LF.
std::string settingsFileText(const EntryTexts& entries);
// Reads eleven lines by the line rule of text input (TextFile.h): missing lines are empty,
// lines after the eleventh are ignored.
EntryTexts parseSettingsText(const std::string& content);

// Writes the settings file at `fileName` (the caller's folder and SettingsFileName) by
// replaceFileSafely (TextFile.h): through a symbolic link, keeping the mode, the previous file
// kept whole on failure except where it has to be rewritten in place.
void SaveSettings(const std::string& fileName, const EntryTexts& entries); // throws InOutError

// Sets the fields from the lines of the file, in order, each as soon as its line is read.
// Reading stops after the eleventh line or at a Ctrl-Z: nothing far past them is read, however
// large the file. A failure part-way (InOutError, or LineTooLongError for a line beyond
// MaxLineBytes) leaves the fields read before it with their new texts and the others as they
// were.
void LoadSettings(const std::string& fileName, EntryTexts& entries);
bool settingsFileExists(const std::string& fileName);

// The entries from the lines of bytes that `fetch` gives (standard input), read as
// LoadSettings reads a file, so that an endless input is read no further than its eleventh
// line; `sourceName` names it in a message. Throws what `fetch` throws and LineTooLongError.
EntryTexts readSettingsFrom(const ByteFetch& fetch, const std::string& sourceName);

// The defaults. The size default is the ninth item of the size box and the grade default the
// first item of the grade box at that moment; the caller passes them ("" when absent). The
// default numbers are written with the user's decimal separator, so that they read back.
EntryTexts defaultEntries(const std::string& ninthSizeItem, const std::string& firstGradeItem, char separator);

} // namespace tavrin
