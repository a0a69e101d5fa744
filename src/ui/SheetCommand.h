// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tavrin --sheet OUT.pdf [OPTION...] [ENTRIES]`: the calculation sheet of the entries in ENTRIES
// (default TVR01.ini, - for standard input) written as a PDF, without a window, in the folder
// that holds the data files. The options fill the title block (--project, --calculation,
// --revision, --prepared-by, --checked-by, --date); the rest come from the remembered Sheet
// Details. Messages and exit status as tavrin-report's: messages on standard error,
// 0 written, 1 a message ended it, 2 usage error.

#include <optional>

#include <QStringList>

// Whether the arguments ask for a sheet. Asked before the application object is made, so that
// the program can choose the offscreen platform and needs no display.
bool sheetRequested(int argc, char** argv);

// Runs the sheet command when the application's arguments ask for it and returns its exit
// status; nullopt when they do not (the window starts).
std::optional<int> runSheetOption(const QStringList& arguments);
