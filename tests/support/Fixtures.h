// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small fixtures that tests build in code: a scratch folder, data files made from records, and a
// message sink that remembers what it was told. No test changes the process's working folder:
// the code under test is given the scratch folder (its Catalogue), and the file helpers below
// take a name relative to the scratch folder of the running test.

#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/DataType.h"
#include "runtime/Messages.h"

namespace tavrin::testing {

// Creates a fresh empty folder for the lifetime of the object and removes it after. While it
// lives, it is the folder of the file helpers below (the newest one, when tests nest them).
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    // A file of the folder by its name.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // The folder's data files and settings file, as a front end opens them.
    Catalogue catalogue() const { return Catalogue(path_); }

private:
    std::string path_;
    ScratchDir* outer_ = nullptr;
};

// `name` in the folder of the newest live ScratchDir; a name from the root, or with no
// ScratchDir alive, is returned as it is.
std::string inScratch(const std::string& name);
// The folder of the newest live ScratchDir ("." with none).
std::string scratchFolder();

// Takes write permission away from a file (mode 0444 on POSIX, the read-only attribute on Windows).
void makeReadOnly(const std::string& fileName);
void writeFile(const std::string& name, const std::string& bytes); // name: inScratch
std::string readFile(const std::string& name);                     // name: inScratch
// The names in the folder of the newest live ScratchDir, sorted.
std::vector<std::string> scratchEntries();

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

// The lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

class RecordingSink : public MessageSink {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

} // namespace tavrin::testing
