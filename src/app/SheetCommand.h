// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tavrin --sheet OUT.pdf [OPTION...] [ENTRIES]`: the calculation sheet of the entries written as
// a PDF, without a window, in the folder that holds the data files; the options fill the title
// block and --units the units of its figures. ENTRIES is read, and messages are
// printed, as tavrin-report does (after "tavrin: "); the exit status is its: 0 written, 1 a
// message ended it, 2 refused: OUT is the entries file, the settings file or a data file (by any
// of its names), which is left as it is. OUT is written whole or not at all (ui/WholeFile.h);
// OUT and ENTRIES are file names as bytes, as the system gives them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "data/Catalogue.h"
#include "data/UnitSystem.h"
#include "ui/SheetModule.h"

namespace tavrin::app {

// Title-block fields given on the command line; the others are the remembered Sheet Details.
using SheetDetailOptions = std::vector<std::pair<QString ui::SheetDetails::*, QString>>;

// The title block: the remembered Sheet Details (a problem reading them is printed), each field
// given on the command line in its place, and `units` when given (--units) in place of the
// remembered units.
ui::SheetDetails commandLineDetails(const SheetDetailOptions& given, std::optional<UnitSystem> units);

// The sheet module, loaded on first use; a module that cannot be loaded is said on standard
// error and gives nothing.
ui::SheetModule* loadSheetModuleOrSay();

// The data files and TVR01.ini are those of `catalogue`; a relative ENTRIES (not "-") and OUT
// are taken in its folder.
// `units`, when given, are the sheet's; else those of the remembered Sheet Details.
int writeSheet(const Catalogue& catalogue, const std::string& outFile, const std::string& entriesFile,
               const SheetDetailOptions& given, std::optional<UnitSystem> units = std::nullopt);

} // namespace tavrin::app
