// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small fixtures that tests build in code: a scratch working directory, data files made from
// records, and a message sink that remembers what it was told.

#include <string>
#include <vector>

#include "data/DataType.h"
#include "runtime/Messages.h"

namespace tavrin::testing {

// Creates a fresh empty directory and makes it the working directory for the lifetime of
// the object; the previous working directory is restored and the directory removed after.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

void writeFile(const std::string& name, const std::string& bytes);
std::string readFile(const std::string& name);

struct PipeRow {
    std::string nps, od, wall, weight, api, id, schedule;
};
PipeRecord makePipe(const PipeRow& row);
void writePipeFile(const std::vector<PipeRow>& rows, const std::string& name = "PipeData 01.dbs");

struct AlloyRow {
    std::string grade, percent, spare = "";
};
AlloyRecord makeAlloy(const AlloyRow& row);
void writeAlloyFile(const std::vector<AlloyRow>& rows, const std::string& name = "SSMaterialData 01.dbs");

// Raw bytes of records, for tests that append partial records or corrupt fields.
std::string recordBytes(const PipeRecord& record);
std::string recordBytes(const AlloyRecord& record);

class RecordingSink : public MessageSink {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

} // namespace tavrin::testing
