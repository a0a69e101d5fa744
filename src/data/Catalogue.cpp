// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Catalogue.h"

#include "runtime/Ascii.h"

namespace tavrin {

Catalogue::Catalogue(std::string folder)
    : folder_(std::move(folder)), pipeFile_(path(PipeDataFileName)), alloyFile_(path(AlloyDataFileName)) {}

std::string Catalogue::path(const std::string& fileName) const {
    if (folder_.empty() || folder_ == "." || fileName.starts_with('/')) return fileName;
    return folder_.back() == '/' ? folder_ + fileName : folder_ + '/' + fileName;
}

const std::vector<PipeRecord>& CatalogueRead::pipes() {
    if (!pipes_) pipes_ = readRecords<PipeRecord>(catalogue_.pipeFile());
    return *pipes_;
}

const std::vector<AlloyRecord>& CatalogueRead::alloys() {
    if (!alloys_) alloys_ = readRecords<AlloyRecord>(catalogue_.alloyFile());
    return *alloys_;
}

const std::vector<PipeRecord>& CatalogueRead::pipesOfSize(const std::string& sizeText) {
    std::string key = upperCase(sizeText);
    const auto known = bySize_.find(key);
    if (known != bySize_.end()) return known->second;
    std::vector<PipeRecord> ofSize;
    for (const PipeRecord& record : pipes())
        if (equalsUpperCased(record.Nps.view(), key)) ofSize.push_back(record);
    return bySize_.emplace(std::move(key), std::move(ofSize)).first->second;
}

} // namespace tavrin
