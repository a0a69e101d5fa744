// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list modes of tavrin-report: print the items that the size, wall or grade box would get,
// one a line. Each mode works in the current working directory with a fresh program state.
// "Error #1." messages go to `err` and leave the status at 0; "Error #2." and run-time errors
// go to `err` and end the mode with status 1, with nothing printed on `out`.

#include <ostream>
#include <string>

namespace tavrin::cli {

int runSizesMode(const std::string& material, std::ostream& out, std::ostream& err);
// The wall texts are ordered by value, read with `decimalSeparator`.
int runWallsMode(const std::string& size, char decimalSeparator, std::ostream& out, std::ostream& err);
int runGradesMode(std::ostream& out, std::ostream& err);

} // namespace tavrin::cli
