// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ENTRIES operand of the command lines: a file of the eleven entry texts, one a line, as
// the settings file holds them, or "-" for standard input.

#include <istream>
#include <string>

#include "data/Entries.h"

namespace tavrin::cli {

// Reads the entries from the file `entriesFile` names, or from `in` when it is "-". Throws
// RunTimeError as reading the settings file does.
EntryTexts readEntries(const std::string& entriesFile, std::istream& in);

} // namespace tavrin::cli
