// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way a file is opened for reading: read-only, by name, a folder refused the way the
// run time refused it ("File access denied"). Used by the record and text file readers.

#include <string>
#include <sys/stat.h>

namespace tavrin {

// Returns the open descriptor and fills `status`; throws InOutError.
int openForReading(const std::string& fileName, struct stat& status);

} // namespace tavrin
