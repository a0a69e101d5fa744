// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace tavrin::testing {

namespace {
ScratchDir* newest = nullptr;
}

ScratchDir::ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    outer_ = newest;
    newest = this;
}

ScratchDir::~ScratchDir() {
    newest = outer_;
    std::error_code ec;
    // Tests may have taken rights away; give them back so the folder can go.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string inScratch(const std::string& name) {
    if (!newest || name.starts_with('/')) return name;
    return newest->file(name);
}

std::string scratchFolder() { return newest ? newest->path() : std::string("."); }

void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(inScratch(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write fixture " + name);
}

std::string readFile(const std::string& name) {
    std::ifstream in(inScratch(name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

PipeRecord makePipe(const PipeRow& row) {
    PipeRecord r{};
    r.Nps.assign(row.nps);
    r.OutsideDiameter.assign(row.od);
    r.WallThickness.assign(row.wall);
    r.UnitWeight.assign(row.weight);
    r.ApiDesignation.assign(row.api);
    r.Identification.assign(row.id);
    r.Schedule.assign(row.schedule);
    return r;
}

AlloyRecord makeAlloy(const AlloyRow& row) {
    AlloyRecord r{};
    r.SpareText.assign(row.spare);
    r.GradeName.assign(row.grade);
    r.WeightPercent.assign(row.percent);
    return r;
}

std::string recordBytes(const PipeRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}
std::string recordBytes(const AlloyRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

void writePipeFile(const std::vector<PipeRow>& rows, const std::string& name) {
    std::string bytes;
    for (const auto& row : rows) bytes += recordBytes(makePipe(row));
    writeFile(name, bytes);
}

void writeAlloyFile(const std::vector<AlloyRow>& rows, const std::string& name) {
    std::string bytes;
    for (const auto& row : rows) bytes += recordBytes(makeAlloy(row));
    writeFile(name, bytes);
}

} // namespace tavrin::testing
