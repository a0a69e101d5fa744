// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tavrin --sheet OUT.pdf [OPTION...] [ENTRIES]`: the calculation sheet of the entries written as
// a PDF, without a window, in the folder that holds the data files; the options fill the title
// block. ENTRIES is read, and messages are
// printed, as tavrin-report does (after "tavrin: "); the exit status is its: 0 written, 1 a
// message ended it, 2 refused: OUT is the entries file, the settings file or a data file (by any
// of its names), which is left as it is. OUT is written whole or not at all (ui/WholeFile.h);
// OUT and ENTRIES are file names as bytes, as the system gives them.

#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "data/Catalogue.h"
#include "ui/SheetModule.h"

namespace tavrin::app {

// Title-block fields given on the command line; the others are the remembered Sheet Details.
using SheetDetailOptions = std::vector<std::pair<QString ui::SheetDetails::*, QString>>;

// The title block: the remembered Sheet Details (a problem reading them is printed), each field
// given on the command line in its place.
ui::SheetDetails commandLineDetails(const SheetDetailOptions& given);

// The data files and TVR01.ini are those of `catalogue`; a relative ENTRIES (not "-") and OUT
// are taken in its folder.
int writeSheet(const Catalogue& catalogue, const std::string& outFile, const std::string& entriesFile,
               const SheetDetailOptions& given);

} // namespace tavrin::app
