// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue as text: CSV rows to and from the records of the two data files, and the
// build and dump operations of tavrin-catalogue.
//
// Pipe CSV columns:  nps,outside_diameter,wall_thickness,unit_weight,api_designation,
//                    identification,schedule
// Grade CSV columns: spare_text,grade_name,weight_percent
// The first row of each CSV is the header: exactly these column names in this order. Field texts are stored byte
// for byte; number fields are written with "." and must pass the program's number rule.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataType.h"
#include "runtime/InputFile.h"

namespace tavrin {

// A refused catalogue row or file; message() is "FILE:LINE: reason" (or "FILE: reason" when no
// line applies), whole; what() is the same up to a NUL byte that a quoted field may hold.
class CatalogueError : public std::runtime_error {
public:
    CatalogueError(const std::string& file, std::size_t line, const std::string& reason);
    const std::string& file() const { return file_; }
    std::size_t line() const { return line_; } // 0 when the fault is not on one line
    const std::string& reason() const { return reason_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    std::size_t line_;
    std::string reason_;
    std::string message_;
};

extern const std::vector<std::string> PipeCsvHeader;
extern const std::vector<std::string> GradeCsvHeader;

// Converts a whole CSV text; `fileName` is only used in the messages. Throws CatalogueError
// for a header row that is missing or differs from the column names above, and for the first
// row that cannot become a record: a wrong number of columns, a field longer than its
// capacity, a number text the program would refuse, or broken quoting.
std::vector<PipeRecord> pipesFromCsv(const std::string& text, const std::string& fileName);
std::vector<AlloyRecord> alloysFromCsv(const std::string& text, const std::string& fileName);
// The same from bytes fetched as they are needed (an InputFile's); a failure to read them is a
// CatalogueError about `fileName` without a line.
std::vector<PipeRecord> pipesFromCsv(const ByteFetch& fetch, const std::string& fileName);
std::vector<AlloyRecord> alloysFromCsv(const ByteFetch& fetch, const std::string& fileName);

// The records as CSV, header first.
std::string pipesToCsv(const std::vector<PipeRecord>& records);
std::string alloysToCsv(const std::vector<AlloyRecord>& records);

// The record bytes of a data file, back to back.
std::string pipeFileBytes(const std::vector<PipeRecord>& records);
std::string alloyFileBytes(const std::vector<AlloyRecord>& records);

// Reads both CSVs, converts every row, and only when both convert writes
// "PipeData 01.dbs" and "SSMaterialData 01.dbs" into `outDir` (created if missing), each
// both written and complete before either replaces its old file (OutputFile), so that the
// two always match. Throws CatalogueError and writes nothing on a refused row, nor when
// either file cannot be written whole; a file that cannot be read or written is named with the run time's
// message ("pipes.csv: File not found").
// The files are named as the program names them (bytes; on Windows WTF-8); "PipeData 01.dbs"
// is put in `outDir` with '/' on every system, so that a message names it alike.
void buildCatalogue(const std::string& pipesCsv, const std::string& gradesCsv, const std::string& outDir);

enum class RecordKind { Pipe, Alloy };

// The kind of a data file: from its name when that is one of the two data file names; else from
// its size when it divides by exactly one of the two record sizes, else from a name containing
// "PipeData" or "SSMaterial"; nothing when neither tells.
std::optional<RecordKind> recordKindOf(std::uintmax_t fileSize, const std::string& fileName);

// The bytes of a file of that size after its last whole record of that kind.
std::uintmax_t bytesAfterLastRecord(std::uintmax_t fileSize, RecordKind kind);

// The records of a data file as CSV. Throws CatalogueError when the file cannot be read or
// its kind cannot be told. Bytes after the last whole record are ignored, as the program does;
// when there are any, `note` gets a line that says how many ("FILE: ...", no line end).
std::string dumpDataFile(const std::string& file, std::string* note = nullptr);

} // namespace tavrin
