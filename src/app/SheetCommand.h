// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tavrin --sheet OUT.pdf [ENTRIES]`: the calculation sheet of the entries written as a PDF,
// without a window, in the folder that holds the data files. ENTRIES is read, and messages are
// printed, as tavrin-report does (after "tavrin: "); the exit status is its: 0 written, 1 a
// message ended it.

#include <string>

#include <QString>

namespace tavrin::app {

int writeSheet(const QString& outFile, const std::string& entriesFile);

} // namespace tavrin::app
