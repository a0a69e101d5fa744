// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A batch of cases as CSV (RFC 4180): a header row naming the columns, then one case a row.
// The columns are the eleven entries by their entryColumn names, in any order, each exactly
// once, and optionally "case", a name for the case that the results carry. The results of a
// batch are the all-sizes table's columns (TableCsv.h), after "case" when the cases have one.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/Entries.h"
#include "data/UnitSystem.h"
#include "runtime/Csv.h"
#include "runtime/InputFile.h"
#include "table/SizeTable.h"

namespace tavrin {

inline constexpr std::string_view CaseNameColumn = "case";

struct BatchCase {
    std::size_t line = 0; // where its row starts in the file, from 1
    std::string name;     // its "case" field, empty without that column
    EntryTexts entries;   // the texts as they stand in the file
};

struct CaseTable {
    bool named = false; // the file has a "case" column
    std::vector<BatchCase> cases;
};

// Reads the cases one at a time from CSV records, so that a batch of any length is read in the
// memory of one case. Throws CsvError with the line for a malformed text: broken quoting or a
// record beyond CsvReader's bounds, no header row, a column missing, repeated or unknown, a row
// with another number of fields than the header.
class CaseReader {
public:
    explicit CaseReader(CsvReader& records);         // reads the header row
    bool named() const { return name_.has_value(); } // the file has a "case" column
    // The next case into `batchCase`; false after the last.
    bool next(BatchCase& batchCase);

private:
    CsvReader& records_;
    std::size_t columns_ = 0;
    std::array<std::size_t, EntryTexts::Count> entry_{}; // where each entry's column stands
    std::optional<std::size_t> name_;                    // where the "case" column stands
    CsvRow row_;
};

// All the cases of a text held in memory, by CaseReader.
CaseTable casesFromCsv(const std::string& text);

// All the cases of the file `casesFile` (`-`: `standardInput`), by CaseReader, read whole before
// anything is done with them: throws CsvError for a malformed file and InOutError for one that
// cannot be read.
CaseTable casesFromFile(const std::string& casesFile, const ByteFetch& standardInput);

// The header line of the results in `units`, without line end.
std::string batchCsvHeader(bool named, UnitSystem units = UnitSystem::Metric);

// The result record of one case in `units`, with its LF.
std::string batchCsvRecord(const BatchCase& batchCase, const TableRow& row, bool named,
                           UnitSystem units = UnitSystem::Metric);

} // namespace tavrin
