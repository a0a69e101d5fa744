// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tavrin --package OUT.pdf [OPTION...] CASES`: the calculation package of every case of a CASES
// file (as tavrin-report --batch reads it) written as one PDF, without a window, in the folder
// that holds the data files; the options fill the title block and --units the units of the
// summary's and the sheets' figures, as for --sheet. Each case not
// calculated is said on standard error and keeps its row, with its message, in the summary.
// The exit status is --batch's: 0 every case calculated and the package written, 1 a case not
// calculated (the package written all the same) or a message ended it (nothing written), 2 a
// malformed CASES file (FILE:LINE: reason) or OUT refused: OUT is the CASES file, the settings
// file or a data file (by any of its names), which is left as it is. OUT is written whole or not
// at all; OUT and CASES are file names as bytes.

#include <optional>
#include <string>

#include "app/SheetCommand.h"
#include "data/Catalogue.h"

namespace tavrin::app {

// A relative CASES (not "-") and OUT are taken in the folder of `catalogue`. `units`, when
// given, are the package's; else those of the remembered Sheet Details.
int writePackage(const Catalogue& catalogue, const std::string& outFile, const std::string& casesFile,
                 const SheetDetailOptions& given, std::optional<UnitSystem> units = std::nullopt);

} // namespace tavrin::app
