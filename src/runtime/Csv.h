// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comma-separated values after RFC 4180: fields separated by ",", records ended by CR LF or
// LF; a field that holds a comma, a quote, CR or LF is enclosed in double quotes, and a quote
// inside it is written twice. Bytes are passed through unchanged (no character set is
// assumed), except that a UTF-8 byte-order mark at the very start (a spreadsheet's "CSV UTF-8")
// is not part of the text. Records are written with LF line ends.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/InputFile.h"

namespace tavrin {

struct CsvRow {
    std::size_t line = 0; // line of the file on which the record starts, from 1
    std::vector<std::string> fields;
};

// A text that breaks the quoting rules; line() is the line on which the fault was found.
class CsvError : public std::runtime_error {
public:
    CsvError(std::size_t line, const std::string& reason) : std::runtime_error(reason), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

// The bounds of one record, far beyond any real one: they keep the memory that a text without
// line ends (a device, a damaged file) may take to a few MiB.
inline constexpr std::size_t MaxCsvRecordBytes = std::size_t{1} << 20;
inline constexpr std::size_t MaxCsvFields = 1024;

// Reads records one at a time from bytes fetched in blocks as they are needed, so that a text of
// any length is read in the memory of one record. An empty line (nothing between two line
// ends) is skipped rather than read as a record of one empty field; a last record without a
// line end is taken. Refused with CsvError, with the line: a quote inside an unquoted field,
// anything but a comma or a line end after a closing quote, a quoted field still open at the
// end of the text, a carriage return that is not followed by a line feed outside quotes, and a
// record of more than MaxCsvRecordBytes bytes or MaxCsvFields fields (on the line where it
// starts). What `fetch` throws passes through.
class CsvReader {
public:
    using Fetch = ByteFetch;
    explicit CsvReader(Fetch fetch);
    // The next record into `row`; false at the end of the text.
    bool next(CsvRow& row);

private:
    bool fill(); // false at the end of the text
    int peek() { return pos_ < size_ || fill() ? static_cast<unsigned char>(block_[pos_]) : -1; }
    void take(); // moves past the byte that peek() gave, counting it against the record's bound
    bool takeLineEnd();
    void readQuoted(std::string& field);
    void readPlain(std::string& field);

    Fetch fetch_;
    std::unique_ptr<char[]> block_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    bool ended_ = false;
    bool started_ = false;
    std::size_t line_ = 1;        // the line the next byte is on
    std::size_t recordLine_ = 0;  // the line the record being read starts on
    std::size_t recordBytes_ = 0; // bytes of that record taken so far
};

// Every record of a text held in memory, by the rules of CsvReader.
std::vector<CsvRow> parseCsv(const std::string& text);

// One field as written: quoted only when it has to be (also when it starts with the bytes of
// the byte-order mark).
std::string csvField(const std::string& field);
// The same, appended to `out`.
void appendCsvField(std::string& out, std::string_view field);
// One record with its LF line end.
std::string csvRecord(const std::vector<std::string>& fields);

} // namespace tavrin
