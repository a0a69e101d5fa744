// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CatalogueCsv.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "cli/Csv.h"
#include "data/VarConst.h"
#include "runtime/Number.h"
#include "runtime/RecordFile.h"
#include "runtime/RunTimeError.h"

namespace tavrin::cli {

namespace fs = std::filesystem;

namespace {

std::string describe(const std::string& file, std::size_t line, const std::string& reason) {
    return line == 0 ? file + ": " + reason : file + ":" + std::to_string(line) + ": " + reason;
}

// Where the rows come from, for messages.
struct RowPlace {
    // Held by reference, so a RowPlace must not outlive the file name it was made from.
    const std::string& file;
    std::size_t line;
};

// Returns the data rows alone, each with exactly as many fields as `header`, which is what lets
// the callers index the fields without checking.
std::vector<CsvRow> rowsOf(const std::string& text, const std::string& fileName,
                           const std::vector<std::string>& header) {
    std::vector<CsvRow> rows;
    try {
        rows = parseCsv(text);
    } catch (const CsvError& e) {
        // parseCsv knows only line numbers, so the file name is joined to the fault here.
        throw CatalogueError(fileName, e.line(), e.what());
    }
    if (rows.empty()) throw CatalogueError(fileName, 0, "no header row");
    // The header row is still in `rows` here and is held to the same column count as the data.
    for (const CsvRow& row : rows) {
        if (row.fields.size() != header.size())
            throw CatalogueError(fileName, row.line,
                                 std::to_string(row.fields.size()) + " columns, expected " +
                                     std::to_string(header.size()));
    }
    rows.erase(rows.begin()); // the header
    return rows;
}

// A text of exactly N bytes still fits; a longer one is refused rather than cut. The length counts
// bytes, so a UTF-8 letter of two bytes takes two places.
template <std::size_t N>
void put(CountedText<N>& field, const std::string& value, const std::string& column,
         const RowPlace& at) {
    if (value.size() > N)
        throw CatalogueError(at.file, at.line,
                             column + " \"" + value + "\" is longer than " + std::to_string(N) +
                                 " characters");
    field.assign(value);
}

template <std::size_t N>
void putNumber(CountedText<N>& field, const std::string& value, const std::string& column,
               const RowPlace& at) {
    // The separator is a point whatever the user's setting. The parsed value is only a check: the
    // field stores the text as typed, so "6.0300" keeps its trailing zeros.
    if (!parseNumber(value, '.'))
        throw CatalogueError(at.file, at.line, column + " \"" + value + "\" is not a number");
    put(field, value, column, at);
}

// An empty file gives an empty string: inserting no characters marks only `content` as failed, not
// `in`. rowsOf then reports the absent header row.
std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CatalogueError(file.string(), 0, "cannot be read");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw CatalogueError(file.string(), 0, "cannot be read");
    return content.str();
}

void writeWhole(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the state has to be tested afterwards to catch a write that
    // fails only then. A failed open also ends up in this one test, since the write does nothing
    // on a failed stream.
    out.close();
    if (!out) throw CatalogueError(file.string(), 0, "cannot be written");
}

// The layout of Record in memory is the file format, so a change to its members, their order or
// the padding changes the files.
template <typename Record>
std::string bytesOf(const std::vector<Record>& records) {
    std::string out(records.size() * sizeof(Record), '\0');
    // data() of an empty vector may be null, which memcpy must not be given even for zero bytes.
    if (!records.empty()) std::memcpy(out.data(), records.data(), out.size());
    return out;
}

template <typename Record>
std::vector<Record> readRecords(const fs::path& file) {
    std::vector<Record> records;
    try {
        RecordFile data(file.string(), sizeof(Record));
        while (!data.atEnd()) {
            Record record{};
            data.read(&record);
            records.push_back(record);
        }
        data.close();
    } catch (const InOutError& e) {
        // Callers of this file's functions get one error type, so the run-time library's error is
        // rewrapped with the path.
        throw CatalogueError(file.string(), 0, e.what());
    }
    return records;
}

} // namespace

CatalogueError::CatalogueError(const std::string& file, std::size_t line, const std::string& reason)
    : std::runtime_error(describe(file, line, reason)), file_(file), line_(line), reason_(reason) {}

// The column order is tied to the indices f[0], f[1] and so on in the readers and to the field
// order in the writers. The same lists give the expected column count and the column names in
// messages, so a change here has to be made in all of them.
const std::vector<std::string> PipeCsvHeader = {"nps",          "outside_diameter", "wall_thickness",
                                                "unit_weight",  "api_designation",  "identification",
                                                "schedule"};
const std::vector<std::string> GradeCsvHeader = {"spare_text", "grade_name", "weight_percent"};

std::vector<PipeRecord> pipesFromCsv(const std::string& text, const std::string& fileName) {
    std::vector<PipeRecord> records;
    for (const CsvRow& row : rowsOf(text, fileName, PipeCsvHeader)) {
        const RowPlace at{fileName, row.line};
        const auto& f = row.fields;
        // Value-initialised, so no indeterminate bytes from the record reach the file through
        // bytesOf.
        PipeRecord r{};
        put(r.Nps, f[0], PipeCsvHeader[0], at);
        putNumber(r.OutsideDiameter, f[1], PipeCsvHeader[1], at);
        putNumber(r.WallThickness, f[2], PipeCsvHeader[2], at);
        putNumber(r.UnitWeight, f[3], PipeCsvHeader[3], at);
        put(r.ApiDesignation, f[4], PipeCsvHeader[4], at);
        put(r.Identification, f[5], PipeCsvHeader[5], at);
        put(r.Schedule, f[6], PipeCsvHeader[6], at);
        records.push_back(r);
    }
    return records;
}

std::vector<AlloyRecord> alloysFromCsv(const std::string& text, const std::string& fileName) {
    std::vector<AlloyRecord> records;
    for (const CsvRow& row : rowsOf(text, fileName, GradeCsvHeader)) {
        const RowPlace at{fileName, row.line};
        const auto& f = row.fields;
        AlloyRecord r{};
        put(r.SpareText, f[0], GradeCsvHeader[0], at);
        put(r.GradeName, f[1], GradeCsvHeader[1], at);
        putNumber(r.WeightPercent, f[2], GradeCsvHeader[2], at);
        records.push_back(r);
    }
    return records;
}

std::string pipesToCsv(const std::vector<PipeRecord>& records) {
    std::string out = csvRecord(PipeCsvHeader);
    for (const PipeRecord& r : records)
        out += csvRecord({r.Nps.text(), r.OutsideDiameter.text(), r.WallThickness.text(),
                          r.UnitWeight.text(), r.ApiDesignation.text(), r.Identification.text(),
                          r.Schedule.text()});
    return out;
}

std::string alloysToCsv(const std::vector<AlloyRecord>& records) {
    std::string out = csvRecord(GradeCsvHeader);
    for (const AlloyRecord& r : records)
        out += csvRecord({r.SpareText.text(), r.GradeName.text(), r.WeightPercent.text()});
    return out;
}

std::string pipeFileBytes(const std::vector<PipeRecord>& records) { return bytesOf(records); }
std::string alloyFileBytes(const std::vector<AlloyRecord>& records) { return bytesOf(records); }

// Both CSV files are read and checked in full before the output directory is touched, so a fault
// in either leaves the existing data files as they were.
void buildCatalogue(const fs::path& pipesCsv, const fs::path& gradesCsv, const fs::path& outDir) {
    const std::string pipes = pipeFileBytes(pipesFromCsv(readWhole(pipesCsv), pipesCsv.string()));
    const std::string alloys =
        alloyFileBytes(alloysFromCsv(readWhole(gradesCsv), gradesCsv.string()));

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) throw CatalogueError(outDir.string(), 0, "cannot be created: " + ec.message());

    const fs::path pipeFile = outDir / PipeDataFileName;
    const fs::path alloyFile = outDir / AlloyDataFileName;
    // The new files are written beside the old ones, in the same directory, so that putting them
    // in place is a plain rename.
    const fs::path pipeTemp = outDir / (PipeDataFileName + ".new");
    const fs::path alloyTemp = outDir / (AlloyDataFileName + ".new");
    try {
        writeWhole(pipeTemp, pipes);
        writeWhole(alloyTemp, alloys);
    } catch (...) {
        // The error_code overloads do not throw, so a failed removal cannot replace the exception
        // that is passed on below.
        fs::remove(pipeTemp, ec);
        fs::remove(alloyTemp, ec);
        throw;
    }
    fs::rename(pipeTemp, pipeFile, ec);
    if (!ec) fs::rename(alloyTemp, alloyFile, ec);
    if (ec) {
        // A separate code, because `ec` still holds the rename failure that the message needs.
        std::error_code ignored;
        fs::remove(pipeTemp, ignored);
        fs::remove(alloyTemp, ignored);
        throw CatalogueError(outDir.string(), 0, "cannot rename the new files: " + ec.message());
    }
}

// The size decides when it is a multiple of just one record length: 154 bytes are two pipe records
// of 77, 168 are two grade records of 84. The name decides when both fit, as for 0 or 924 bytes
// (12 × 77 = 11 × 84), or when neither does. Nothing is returned if the name settles it no better.
std::optional<RecordKind> recordKindOf(std::uintmax_t fileSize, const std::string& fileName) {
    const bool pipeSized = fileSize % sizeof(PipeRecord) == 0;
    const bool alloySized = fileSize % sizeof(AlloyRecord) == 0;
    if (pipeSized != alloySized) return pipeSized ? RecordKind::Pipe : RecordKind::Alloy;
    const bool pipeNamed = fileName.find("PipeData") != std::string::npos;
    const bool alloyNamed = fileName.find("SSMaterial") != std::string::npos;
    if (pipeNamed != alloyNamed) return pipeNamed ? RecordKind::Pipe : RecordKind::Alloy;
    return std::nullopt;
}

std::string dumpDataFile(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) throw CatalogueError(file.string(), 0, ec.message());
    // Only the last part of the path is passed, so a directory name cannot sway the choice.
    const auto kind = recordKindOf(size, file.filename().string());
    if (!kind)
        throw CatalogueError(file.string(), 0,
                             "cannot tell pipe records (77 bytes) from grade records (84 bytes); "
                             "name the file \"" + PipeDataFileName + "\" or \"" +
                                 AlloyDataFileName + "\"");
    return *kind == RecordKind::Pipe ? pipesToCsv(readRecords<PipeRecord>(file))
                                     : alloysToCsv(readRecords<AlloyRecord>(file));
}

} // namespace tavrin::cli
