// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the data files are read: open by bare name, read whole records in file order
// into the file's buffer, let the caller look at each, close.

#include <functional>
#include <string>

#include "data/DataType.h"

namespace tavrin {

// Reads records of `fileName` into `buffer` from the first one until the end of the file or
// until `visit` returns false. Throws InOutError (the file is closed first).
void scanRecords(const std::string& fileName, PipeRecord& buffer, const std::function<bool()>& visit);
void scanRecords(const std::string& fileName, AlloyRecord& buffer, const std::function<bool()>& visit);

} // namespace tavrin
