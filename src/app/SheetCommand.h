// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tavrin --sheet OUT.pdf [OPTION...] [ENTRIES]`: the calculation sheet of the entries written as
// a PDF, without a window, in the folder that holds the data files; the options fill the title
// block. ENTRIES is read, and messages are
// printed, as tavrin-report does (after "tavrin: "); the exit status is its: 0 written, 1 a
// message ended it.

#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "data/Catalogue.h"
#include "ui/SheetModule.h"

namespace tavrin::app {

// Title-block fields given on the command line; the others are the remembered Sheet Details.
using SheetDetailOptions = std::vector<std::pair<QString ui::SheetDetails::*, QString>>;

// The data files are those of `catalogue`; a relative ENTRIES (not "-") and OUT.pdf are taken in
// its folder.
int writeSheet(const Catalogue& catalogue, const QString& outFile, const std::string& entriesFile,
               const SheetDetailOptions& given);

} // namespace tavrin::app
