// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entries file opened on purpose (the window's Open Entries...): a file of the settings
// file's form, eleven entry texts a line. Unlike the settings file at start, whose content is
// taken whatever it holds, a file the user picks is checked first, so that another program's
// file never lands in the boxes.

#include <cstddef>
#include <string>

#include "data/Entries.h"

namespace tavrin {

// The largest entries file taken: eleven entries of any real length fit many times over.
inline constexpr std::size_t MaxEntriesFileBytes = std::size_t{64} * 1024;

// What makes `content` not an entries file, in words after "it " ("has 3 lines, not eleven"),
// or "" when it is one. An entries file is at most MaxEntriesFileBytes, holds no control byte
// other than CR and LF before its end (a Ctrl-Z ends it, as it ends the settings file), and has
// eleven lines by the settings file's line rules; an empty line after the eleventh is allowed
// (a text editor's final line end).
std::string entriesFileProblem(const std::string& content);

struct EntriesFileRead {
    EntryTexts entries; // the texts, when `problem` is empty
    std::string problem;
};

// Reads the file `fileName` (no more of it than one byte beyond MaxEntriesFileBytes) and checks
// it by entriesFileProblem. Throws InOutError when it cannot be opened or read.
EntriesFileRead readEntriesFile(const std::string& fileName);

// The message that refuses a file that is not an entries file: its name as given, and what is
// wrong with it.
std::string notEntriesFileMessage(const std::string& shownName, const std::string& problem);

} // namespace tavrin
