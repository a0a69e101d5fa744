// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder that holds the two data files and the settings file, as a front end names it, and
// every read of the data files. Nothing is kept between reads: each scan opens its file afresh,
// so a file changed on disk is seen by the next operation that reads it. What one operation
// reads once and looks at many times (a table of every size) it keeps in a CatalogueRead.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/DataType.h"
#include "data/PipeLookup.h"
#include "data/RecordScan.h"
#include "data/VarConst.h"

namespace tavrin {

class Catalogue {
public:
    // "." is the working folder; its files are then named by their bare names, as in messages.
    explicit Catalogue(std::string folder = ".");

    const std::string& folder() const { return folder_; }
    // The path of a file named relative to the folder: the name itself in "." (and a name from
    // the root anywhere), else folder/name.
    std::string path(const std::string& fileName) const;
    const std::string& pipeFile() const { return pipeFile_; }
    const std::string& alloyFile() const { return alloyFile_; }
    std::string settingsFile() const { return path(SettingsFileName); }

    // One scan of the pipe catalogue or the alloy file, from its first record, until the end or
    // until `visit(record)` returns false. Throws InOutError.
    template <class Visit>
    void scanPipes(Visit&& visit) const {
        scanRecords<PipeRecord>(pipeFile_, visit);
    }
    // The same, telling `expect(count)` the number of records first.
    template <class Expect, class Visit>
    void scanPipes(Expect&& expect, Visit&& visit) const {
        scanRecords<PipeRecord>(pipeFile_, expect, visit);
    }
    template <class Visit>
    void scanAlloys(Visit&& visit) const {
        scanRecords<AlloyRecord>(alloyFile_, visit);
    }

private:
    std::string folder_;
    std::string pipeFile_;
    std::string alloyFile_;
};

// The data files as one operation reads them: each file is read whole the first time the
// operation needs it, at that moment, and its records are then kept for the rest of the
// operation (a table of every size, a calculation and the views of its results). A file that
// cannot be read throws at the step that first needs it; a later step tries it again.
class CatalogueRead {
public:
    explicit CatalogueRead(Catalogue catalogue) : catalogue_(std::move(catalogue)) {}
    const Catalogue& catalogue() const { return catalogue_; }
    const std::vector<PipeRecord>& pipes();   // throws InOutError
    const std::vector<AlloyRecord>& alloys(); // throws InOutError
    // The pipes whose size, upper-cased, equals `sizeText` upper-cased, in file order: the only
    // records a lookup of that size can match. Kept per size. Throws InOutError.
    const std::vector<PipeRecord>& pipesOfSize(const std::string& sizeText);
    // The pipe lookup (PipeLookup.h): the first record that the size and wall entries match, in
    // file order; nullopt when none does. Throws InOutError.
    std::optional<PipeRecord> findPipe(const std::string& sizeText, const std::string& wallText);

private:
    PipeIndex& index();

    Catalogue catalogue_;
    std::optional<std::vector<PipeRecord>> pipes_;
    std::optional<std::vector<AlloyRecord>> alloys_;
    std::optional<PipeIndex> index_; // built from pipes_ when first needed, then kept with them
    bool lookedUp_ = false;          // a pipe has been looked up
    std::unordered_map<std::string, std::vector<PipeRecord>> bySize_;
};

} // namespace tavrin
