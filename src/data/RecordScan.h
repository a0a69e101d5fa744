// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the data files are read: open by the path the caller gives, read whole records in
// file order, let the caller look at each, close.

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataType.h"
#include "runtime/RecordFile.h"

namespace tavrin {

// Reads the records of the file at `path` from the first one until the end of the file or until
// `visit(record)` returns false. Throws InOutError (the file is closed first).
template <class Record, class Visit>
void scanRecords(const std::string& path, Visit&& visit) {
    scanRecords<Record>(
        path, [](std::uint64_t) {}, visit);
}

// The same, first telling `expect(count)` how many records the file holds, so that a caller
// can make room for them once.
template <class Record, class Expect, class Visit>
void scanRecords(const std::string& path, Expect&& expect, Visit&& visit) {
    RecordFile file(path, sizeof(Record));
    expect(static_cast<std::uint64_t>(file.recordCount()));
    Record record;
    while (!file.atEnd()) {
        file.read(&record);
        if (!visit(static_cast<const Record&>(record))) break;
    }
    file.close();
}

// Every record of the file at `path`, in file order. Throws InOutError.
template <class Record>
std::vector<Record> readRecords(const std::string& path) {
    RecordFile file(path, sizeof(Record));
    std::vector<Record> records(static_cast<std::size_t>(file.recordCount()));
    if (!records.empty()) file.readRest(records.data());
    file.close();
    return records;
}

} // namespace tavrin
