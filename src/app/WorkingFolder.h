// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// -C DIR: the folder the window and the sheet run in.

#include <string>
#include <vector>

namespace tavrin::app {

// Enters each folder in turn (a relative one from the one before), so that the data files and
// TVR01.ini are read and written there, and a relative ENTRIES or OUT.pdf is taken from there.
// A folder that cannot be entered is said on standard error ("tavrin: DIR: No such file or
// directory"), and false returned.
bool enterFolders(const std::vector<std::string>& folders); // names as bytes

} // namespace tavrin::app
