// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ENTRIES operand of the command lines: a file of the eleven entry texts, one a line, as
// the settings file holds them, or "-" for standard input.

#include <string>

#include "data/Entries.h"
#include "runtime/InputFile.h"

namespace tavrin::cli {

// Reads the entries from the file `entriesFile` names, or from `standardInput` when it is "-"
// (messages about it name "-"). Throws RunTimeError as reading the settings file does.
EntryTexts readEntries(const std::string& entriesFile, const ByteFetch& standardInput);

} // namespace tavrin::cli
