// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What `--version` prints, the same for the window and the two command-line tools: the program,
// the package and the release on the first line, then the licence line.

#include <string>
#include <string_view>

#include "data/Release.h"

namespace tavrin {

inline constexpr std::string_view LicenceLine =
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.";

// "PROGRAM (Tavrin) 2.0b", a line end, the licence line and a line end.
inline std::string versionText(std::string_view program) {
    std::string text(program);
    text += " (Tavrin) ";
    text += TavrinRelease;
    text += '\n';
    text += LicenceLine;
    text += '\n';
    return text;
}

} // namespace tavrin
