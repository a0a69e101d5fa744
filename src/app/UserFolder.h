// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user folder: where the window runs when it is started from the desktop menu, or from
// a folder that holds no catalogue. It is $XDG_DATA_HOME/tavrin (~/.local/share/tavrin when
// XDG_DATA_HOME is unset, empty or relative, as the XDG base directory rules say) on Linux,
// %APPDATA%\Tavrin on Windows (ui/platform/DesktopPlatform.h), made on first use, and given
// each file of the sample catalogue that it lacks. A file already there
// (the user's own catalogue, TVR01.ini) is never replaced.

#include <QString>

namespace tavrin::app {

// Whether `folder` holds a catalogue: anything in the place of either data file counts, a
// dangling link included.
bool holdsCatalogue(const QString& folder);

// Makes the per-user folder, copies in each sample catalogue file it lacks from `sampleFolder`
// (each through a temporary name, so that an interrupted copy never looks like a catalogue)
// and enters it. A file that cannot be copied is said on standard error and the others are
// copied all the same: the two files do not depend on each other. A folder that cannot be made
// or entered is said on standard error and the program stays where it is, whose "File not
// found." box then says where it looked.
void enterUserFolder(const QString& sampleFolder);

} // namespace tavrin::app
