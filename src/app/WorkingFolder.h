// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// -C DIR: the folder the window and the sheet work in, as a value that is passed into the
// Catalogue (the process's own working folder is left as it was).

#include <optional>
#include <string>
#include <vector>

namespace tavrin::app {

// The folder that the -C options name (names as bytes): each in turn, a relative one taken from
// the one before (as make -C does), "." when there is none. The data files and TVR01.ini are
// read and written there, and a relative ENTRIES or OUT.pdf is taken from there. A folder that
// could not be entered is said on standard error ("tavrin: DIR: No such file or directory", DIR
// as given), and nullopt returned.
std::optional<std::string> workingFolder(const std::vector<std::string>& folders);

} // namespace tavrin::app
