// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output file that is one of the files the program reads or keeps is never written over: a
// slip of the command line or of a file dialog must not cost the entries, the cases or the
// catalogue.

#include <optional>
#include <string>

#include "data/Catalogue.h"

namespace tavrin::ui {

// What `outFile` is, when it is `inputFile` (not "-"; called `inputRole`, "the entries file"),
// the settings file or a data file of `catalogue`: the same file by any of its names (a link, a
// path through another folder). nullopt when it is none of them, or does not exist.
std::optional<std::string> protectedRole(const std::string& outFile, const std::string& inputFile,
                                         const std::string& inputRole, const Catalogue& catalogue);

} // namespace tavrin::ui
