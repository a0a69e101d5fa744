// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list modes of tavrin-report: print the items that the size, wall or grade box would get,
// one a line. Each mode reads the data files of `catalogue`, with a fresh program state.
// "Error #1." messages go to `err` and leave the status at 0; "Error #2." and run-time errors
// go to `err` and end the mode with status 1, with nothing printed on `out`.

#include <ostream>
#include <string>

#include "data/Catalogue.h"

namespace tavrin::cli {

int runSizesMode(const Catalogue& catalogue, const std::string& material, std::ostream& out, std::ostream& err);
// The wall texts are ordered by value, read with `decimalSeparator`.
int runWallsMode(const Catalogue& catalogue, const std::string& size, char decimalSeparator, std::ostream& out,
                 std::ostream& err);
int runGradesMode(const Catalogue& catalogue, std::ostream& out, std::ostream& err);

} // namespace tavrin::cli
