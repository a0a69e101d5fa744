// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Catalogue.h"

#include "runtime/Ascii.h"
#include "runtime/PlatformFiles.h"

namespace tavrin {

Catalogue::Catalogue(std::string folder)
    : folder_(std::move(folder)), pipeFile_(path(PipeDataFileName)), alloyFile_(path(AlloyDataFileName)) {}

std::string Catalogue::path(const std::string& fileName) const {
    if (folder_.empty() || folder_ == "." || platform::isAbsolute(fileName)) return fileName;
    // A folder that ends in a separator takes the name as it is; '/' joins the others, on
    // Windows as well, so that a message names the file alike on every system.
    return platform::lastSeparator(folder_) == folder_.size() - 1 ? folder_ + fileName : folder_ + '/' + fileName;
}

const std::vector<PipeRecord>& CatalogueRead::pipes() {
    if (!pipes_) pipes_ = readRecords<PipeRecord>(catalogue_.pipeFile());
    return *pipes_;
}

const std::vector<AlloyRecord>& CatalogueRead::alloys() {
    if (!alloys_) alloys_ = readRecords<AlloyRecord>(catalogue_.alloyFile());
    return *alloys_;
}

PipeIndex& CatalogueRead::index() {
    if (!index_) index_.emplace(pipes());
    return *index_;
}

const std::vector<PipeRecord>& CatalogueRead::pipesOfSize(const std::string& sizeText) {
    std::string key = upperCase(sizeText);
    const auto known = bySize_.find(key);
    if (known != bySize_.end()) return known->second;
    const std::vector<PipeRecord>& records = pipes();
    std::vector<PipeRecord> ofSize;
    for (const std::uint32_t position : index().ofSize(key)) ofSize.push_back(records[position]);
    return bySize_.emplace(std::move(key), std::move(ofSize)).first->second;
}

std::optional<PipeRecord> CatalogueRead::findPipe(const std::string& sizeText, const std::string& wallText) {
    const std::vector<PipeRecord>& records = pipes();
    const PipeQuery query(sizeText, wallText);
    // The first lookup of a read scans up to its match, and the index answers from the second
    // on: an operation that looks up one pipe (a calculation in the window, a report) would
    // spend more on making the index than on the scan. bench_calculation, 1 500 records: the
    // calculation took 1.34 times reading both files whole with the scan, 4.18 times (93 us,
    // the target 2) with the index made at the first lookup.
    std::optional<std::size_t> found;
    if (!lookedUp_ && !index_) {
        lookedUp_ = true;
        found = tavrin::firstMatch(records, query);
    } else {
        found = index().firstMatch(query);
    }
    if (!found) return std::nullopt;
    return records[*found];
}

} // namespace tavrin
