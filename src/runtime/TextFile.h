// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file text input and safe text output for the small settings file.

#include <string>

namespace tavrin {

bool fileExists(const std::string& fileName); // a regular file or anything else that exists

// The whole content of a file; throws InOutError.
std::string readWholeFile(const std::string& fileName);

// Replaces `fileName` with `content` without ever losing the old file: the content is written
// to a temporary file in the same folder, flushed to disk, and renamed over the old one.
// An existing file that may not be opened for writing fails with "File access denied", as
// does a folder that may not be written. On any failure the old file stays whole and the
// temporary file is removed. Throws InOutError.
void replaceFileSafely(const std::string& fileName, const std::string& content);

} // namespace tavrin
