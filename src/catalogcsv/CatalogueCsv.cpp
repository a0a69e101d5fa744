// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogcsv/CatalogueCsv.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "data/RecordScan.h"
#include "data/VarConst.h"
#include "runtime/Csv.h"
#include "runtime/InputFile.h"
#include "runtime/Number.h"
#include "runtime/OutputFile.h"
#include "runtime/PlatformFiles.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

namespace fs = std::filesystem;

namespace {

// Converts pipe and grade tables between CSV text and fixed-size records, and builds or dumps the
// two data files. Going in, a shared row loop checks the header and the column count, and a filler
// for each table copies the fields into a record with length and number checks. The build converts
// both tables in memory before it touches the output folder. Going out, the dump settles which
// kind of record a file holds, reads the records and writes them under the same header. Failures
// of reading, parsing and writing are rethrown as one error type that names the file.
std::string describe(const std::string& file, std::size_t line, const std::string& reason) {
    const std::string name = shownFileName(file);
    return line == 0 ? name + ": " + reason : name + ":" + std::to_string(line) + ": " + reason;
}

// Where the rows come from, for messages.
struct RowPlace {
    // A reference, not a copy: the place is made afresh for each row and must not outlive the
    // caller's file name.
    const std::string& file;
    std::size_t line;
};

std::string headerText(const std::vector<std::string>& columns) {
    std::string text = csvRecord(columns);
    text.pop_back(); // the LF
    return text;
}

// Every row of a CSV text after its header, each turned into a record by `fill` as soon as it
// is read.
template <typename Record, typename Fill>
std::vector<Record> recordsFromCsv(const ByteFetch& fetch, const std::string& fileName,
                                   const std::vector<std::string>& header, Fill fill) {
    std::vector<Record> records;
    try {
        CsvReader reader(fetch);
        CsvRow row;
        // The header names the columns in their order: a file without one, or with columns
        // renamed or swapped, would otherwise build (losing its first row, or a diameter read
        // as a wall).
        if (!reader.next(row))
            throw CatalogueError(fileName, 1, "no header row; expected \"" + headerText(header) + "\"");
        if (row.fields != header)
            throw CatalogueError(fileName, row.line,
                                 "header \"" + headerText(row.fields) + "\", expected \"" + headerText(header) + "\"");
        while (reader.next(row)) {
            // The fillers index the fields without a check of their own, so a row of the wrong
            // width has to be refused before `fill` runs.
            if (row.fields.size() != header.size())
                throw CatalogueError(fileName, row.line,
                                     std::to_string(row.fields.size()) + " columns, expected " +
                                         std::to_string(header.size()));
            // The record's raw bytes are what goes into the data file, so it is value-initialised
            // before the fields are filled in.
            Record r{};
            fill(r, row.fields, RowPlace{fileName, row.line});
            records.push_back(r);
        }
    } catch (const CsvError& e) {
        // The rows converted so far are lost with the throw, so a caller gets the whole table or
        // nothing.
        throw CatalogueError(fileName, e.line(), e.what());
    } catch (const InOutError& e) {
        // The files are read by the run-time layer; its failures name the file.
        throw CatalogueError(fileName, 0, e.message());
    }
    return records;
}

// The limit counts bytes, not letters: a text of exactly N bytes fits, and a letter that takes two
// bytes in UTF-8 uses up two of them. The check comes before the assignment so that a long text is
// reported with its column and row.
template <std::size_t N>
void put(CountedText<N>& field, const std::string& value, const std::string& column, const RowPlace& at) {
    if (value.size() > N)
        throw CatalogueError(at.file, at.line,
                             column + " \"" + value + "\" is longer than " + std::to_string(N) + " characters");
    field.assign(value);
}

// The parsed value is only a test and is dropped. The field receives the text as it stands in the
// CSV, so "0.250" is not rewritten as "0.25". A text that is both too long and not a number is
// reported as not a number.
template <std::size_t N>
void putNumber(CountedText<N>& field, const std::string& value, const std::string& column, const RowPlace& at) {
    if (!parseNumber(value, '.')) throw CatalogueError(at.file, at.line, column + " \"" + value + "\" is not a number");
    put(field, value, column, at);
}

// A CSV source opened for reading; a failure names the file.
InputFile csvFile(const std::string& file) {
    try {
        return InputFile(file);
    } catch (const InOutError& e) {
        throw CatalogueError(file, 0, e.message());
    }
}

// Runs a step of writing `file`; its failure names the file.
template <typename Step>
void writing(const std::string& file, Step step) {
    try {
        step();
    } catch (const InOutError& e) {
        throw CatalogueError(file, 0, e.message());
    }
}

// Copies the records as they lie in memory, so their layout is the file format: two pipe records
// of 77 bytes give 154 bytes. Changing a record's members or packing changes the files. The empty
// case is kept away from memcpy because an empty vector's data pointer may be null.
template <typename Record>
std::string bytesOf(const std::vector<Record>& records) {
    std::string out(records.size() * sizeof(Record), '\0');
    if (!records.empty()) std::memcpy(out.data(), records.data(), out.size());
    return out;
}

template <typename Record>
std::vector<Record> readDataFile(const std::string& file) {
    try {
        return readRecords<Record>(file);
    } catch (const InOutError& e) {
        throw CatalogueError(file, 0, e.message());
    }
}

// Adds a '/' only where the folder does not already end in a separator: "out" and "out/" both lead
// to "out/NAME". For an empty folder, size() - 1 wraps round to npos, which equals the result for
// no separator found, so the bare name is returned.
std::string inFolder(const std::string& folder, const std::string& name) {
    return platform::lastSeparator(folder) == folder.size() - 1 ? folder + name : folder + '/' + name;
}

} // namespace

CatalogueError::CatalogueError(const std::string& file, std::size_t line, const std::string& reason)
    : std::runtime_error(describe(file, line, reason)), file_(file), line_(line), reason_(reason),
      message_(describe(file, line, reason)) {}

// This order is repeated by the field indices in pipesFromCsv and by the field list in pipesToCsv,
// so a column that is added or moved must change in all three places. The same holds for the grade
// columns below.
const std::vector<std::string> PipeCsvHeader = {
    "nps", "outside_diameter", "wall_thickness", "unit_weight", "api_designation", "identification", "schedule"};
const std::vector<std::string> GradeCsvHeader = {"spare_text", "grade_name", "weight_percent"};

std::vector<PipeRecord> pipesFromCsv(const ByteFetch& fetch, const std::string& fileName) {
    auto fill = [](PipeRecord& r, const std::vector<std::string>& f, const RowPlace& at) {
        const auto& column = PipeCsvHeader;
        put(r.Nps, f[0], column[0], at);
        putNumber(r.OutsideDiameter, f[1], column[1], at);
        putNumber(r.WallThickness, f[2], column[2], at);
        putNumber(r.UnitWeight, f[3], column[3], at);
        put(r.ApiDesignation, f[4], column[4], at);
        put(r.Identification, f[5], column[5], at);
        put(r.Schedule, f[6], column[6], at);
    };
    return recordsFromCsv<PipeRecord>(fetch, fileName, PipeCsvHeader, fill);
}

std::vector<PipeRecord> pipesFromCsv(const std::string& text, const std::string& fileName) {
    return pipesFromCsv(textFetch(text), fileName);
}

std::vector<AlloyRecord> alloysFromCsv(const ByteFetch& fetch, const std::string& fileName) {
    auto fill = [](AlloyRecord& r, const std::vector<std::string>& f, const RowPlace& at) {
        const auto& column = GradeCsvHeader;
        put(r.SpareText, f[0], column[0], at);
        put(r.GradeName, f[1], column[1], at);
        putNumber(r.WeightPercent, f[2], column[2], at);
    };
    return recordsFromCsv<AlloyRecord>(fetch, fileName, GradeCsvHeader, fill);
}

std::vector<AlloyRecord> alloysFromCsv(const std::string& text, const std::string& fileName) {
    return alloysFromCsv(textFetch(text), fileName);
}

// The header comes first even when there are no records, and it is the one pipesFromCsv insists
// on, so a dump can be edited and read back in.
std::string pipesToCsv(const std::vector<PipeRecord>& records) {
    std::string out = csvRecord(PipeCsvHeader);
    for (const PipeRecord& r : records)
        out += csvRecord({r.Nps.text(), r.OutsideDiameter.text(), r.WallThickness.text(), r.UnitWeight.text(),
                          r.ApiDesignation.text(), r.Identification.text(), r.Schedule.text()});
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

void buildCatalogue(const std::string& pipesCsv, const std::string& gradesCsv, const std::string& outDir) {
    InputFile pipesFile = csvFile(pipesCsv);
    // Both tables are converted before the folder is created, so a refused row in either CSV
    // leaves the disk as it was.
    const std::string pipes = pipeFileBytes(pipesFromCsv(pipesFile.fetch(), pipesCsv));
    InputFile gradesFile = csvFile(gradesCsv);
    const std::string alloys = alloyFileBytes(alloysFromCsv(gradesFile.fetch(), gradesCsv));

    std::error_code ec;
    // A folder that already exists is not an error here. The error_code form reports a failure
    // through `ec`, so it can be rethrown with the folder's name instead of escaping as a
    // filesystem exception.
    fs::create_directories(platform::fileSystemPath(outDir), ec);
    if (ec) throw CatalogueError(outDir, 0, "cannot be created: " + ec.message());

    // Both files are written and complete before either replaces its old one, so the pair in
    // the folder always matches: a folder where nothing may be made fails before either is
    // touched, and so does a disk that fills up while they are written.
    const std::string pipeFile = inFolder(outDir, PipeDataFileName);
    const std::string alloyFile = inFolder(outDir, AlloyDataFileName);
    // Optional so that each file can be opened inside `writing`, which names it on failure, and
    // still live on for the write and commit steps below.
    std::optional<OutputFile> pipeOut;
    std::optional<OutputFile> alloyOut;
    writing(pipeFile, [&] { pipeOut.emplace(pipeFile); });
    writing(alloyFile, [&] { alloyOut.emplace(alloyFile); });
    writing(pipeFile, [&] {
        pipeOut->write(pipes);
        pipeOut->finish();
    });
    writing(alloyFile, [&] {
        alloyOut->write(alloys);
        alloyOut->finish();
    });
    writing(pipeFile, [&] { pipeOut->commit(); });
    writing(alloyFile, [&] { alloyOut->commit(); });
}

std::optional<RecordKind> recordKindOf(std::uintmax_t fileSize, const std::string& fileName) {
    // The two data file names say what the file holds, whatever its size.
    if (fileName == PipeDataFileName) return RecordKind::Pipe;
    if (fileName == AlloyDataFileName) return RecordKind::Alloy;
    // The size decides only when exactly one record size divides it. 154 bytes is two pipe records
    // and no whole number of grade records, so it is a pipe file. 924 bytes is 12 pipe records or
    // 11 grade records, 0 divides by both and 100 by neither, so these are left to the name.
    const bool pipeSized = fileSize % sizeof(PipeRecord) == 0;
    const bool alloySized = fileSize % sizeof(AlloyRecord) == 0;
    if (pipeSized != alloySized) return pipeSized ? RecordKind::Pipe : RecordKind::Alloy;
    const bool pipeNamed = fileName.find("PipeData") != std::string::npos;
    const bool alloyNamed = fileName.find("SSMaterial") != std::string::npos;
    // A name that contains both words tells no more than one that contains neither, and both end
    // with no answer.
    if (pipeNamed != alloyNamed) return pipeNamed ? RecordKind::Pipe : RecordKind::Alloy;
    return std::nullopt;
}

// For example, 160 bytes of pipe records are two whole ones and 6 bytes over.
std::uintmax_t bytesAfterLastRecord(std::uintmax_t fileSize, RecordKind kind) {
    return fileSize % (kind == RecordKind::Pipe ? sizeof(PipeRecord) : sizeof(AlloyRecord));
}

std::string dumpDataFile(const std::string& file, std::string* note) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(platform::fileSystemPath(file), ec);
    if (ec) throw CatalogueError(file, 0, ec.message());
    const std::size_t separator = platform::lastSeparator(file);
    // Only the part after the last separator is judged, so a folder called "PipeData" has no say
    // in the kind.
    const auto kind = recordKindOf(size, separator == std::string::npos ? file : file.substr(separator + 1));
    if (!kind)
        throw CatalogueError(file, 0,
                             "cannot tell pipe records (77 bytes) from grade records (84 bytes); "
                             "name the file \"" +
                                 PipeDataFileName + "\" or \"" + AlloyDataFileName + "\"");
    // `note` is written only when there are bytes left over. Otherwise the caller's string keeps
    // what it held, so it should be empty beforehand if its content is to be used as the sign.
    if (const std::uintmax_t extra = bytesAfterLastRecord(size, *kind); extra > 0 && note)
        *note = describe(file, 0,
                         std::to_string(extra) + " bytes after the last whole " +
                             (*kind == RecordKind::Pipe ? "pipe record (77 bytes)" : "grade record (84 bytes)") +
                             " are not read");
    return *kind == RecordKind::Pipe ? pipesToCsv(readDataFile<PipeRecord>(file))
                                     : alloysToCsv(readDataFile<AlloyRecord>(file));
}

} // namespace tavrin
