// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "runtime/PlatformFiles.h"

namespace tavrin::testing {

namespace {
// Builds the folders and data files that tests run against. Live scratch folders form a stack
// linked through outer_, with newest at its top, and the helpers resolve relative names against
// that top; so a ScratchDir must exist before a fixture is written, or the name falls to the
// working folder. Rows become records, their raw bytes are joined, and writeFile stores them in
// one go. newest is a plain global without locking, so folders belong on one thread.
ScratchDir* newest = nullptr;
}

ScratchDir::ScratchDir() {
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937_64 random(seed());
    // create_directory returns false when the folder already exists; path_ then stays empty and
    // another number is drawn.
    for (int attempt = 0; path_.empty(); ++attempt) {
        const fs::path folder = fs::temp_directory_path() / ("tavrin-test-" + std::to_string(random() % 1000000000));
        // The folder is new when create_directory makes it: no other test has it.
        if (fs::create_directory(folder)) path_ = folder.generic_string();
        if (attempt == 100) throw std::runtime_error("no scratch folder could be made");
    }
    // Linked in after the folder exists: a constructor that throws has no destructor run, so
    // newest must not point here yet.
    outer_ = newest;
    newest = this;
}

ScratchDir::~ScratchDir() {
    namespace fs = std::filesystem;
    // Right only when folders die in the reverse order of their making, as nested locals do.
    newest = outer_;
    std::error_code ec;
    // Tests may have taken rights away (a read-only file, a folder without write permission);
    // give them back so the folder can go.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // Each entry gets its rights before increment steps into it, so a locked subfolder can be
    // opened. Errors land in ec instead of leaving the destructor.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string inScratch(const std::string& name) {
    if (!newest || platform::isAbsolute(name)) return name;
    return newest->file(name);
}

std::string scratchFolder() { return newest ? newest->path() : std::string("."); }

void makeReadOnly(const std::string& fileName) {
    namespace fs = std::filesystem;
    // Replaces the whole mode, and takes fileName as given, without inScratch.
    fs::permissions(fileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(inScratch(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write fixture " + name);
}

std::string readFile(const std::string& name) {
    std::ifstream in(inScratch(name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + name);
    std::ostringstream s;
    // An empty file makes this insertion set failbit on s; str() still returns "".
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
    // The explicit length keeps zero bytes, at which a C string would end.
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

std::vector<std::string> scratchEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream s(text);
    // "a\nb\n" gives two lines, not a third empty one; a '\r' stays in its line.
    for (std::string line; std::getline(s, line);) result.push_back(line);
    return result;
}

} // namespace tavrin::testing
