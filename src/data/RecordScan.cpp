// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RecordScan.h"

#include "runtime/RecordFile.h"

namespace tavrin {

namespace {

template <class Record>
void scan(const std::string& fileName, Record& buffer, const std::function<bool()>& visit) {
    RecordFile file(fileName, sizeof(Record));
    // Records land in the shared buffer and stay there after the file is closed.
    while (!file.atEnd()) {
        file.read(&buffer);
        if (!visit()) break;
    }
    file.close();
}

} // namespace

void scanRecords(const std::string& fileName, PipeRecord& buffer, const std::function<bool()>& visit) {
    scan(fileName, buffer, visit);
}

void scanRecords(const std::string& fileName, AlloyRecord& buffer, const std::function<bool()>& visit) {
    scan(fileName, buffer, visit);
}

} // namespace tavrin
