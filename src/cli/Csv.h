// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comma-separated values after RFC 4180: fields separated by ",", records ended by CR LF or
// LF; a field that holds a comma, a quote, CR or LF is enclosed in double quotes, and a quote
// inside it is written twice. Bytes are passed through unchanged (no character set is
// assumed). Records are written with LF line ends.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrin::cli {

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

// Splits `text` into records. An empty line (nothing between two line ends) is skipped rather
// than read as a record of one empty field; a last record without a line end is taken.
// Refused, with the line: a quote inside an unquoted field, anything but a comma or a line end
// after a closing quote, a quoted field still open at the end of the text, and a carriage
// return that is not followed by a line feed outside quotes.
std::vector<CsvRow> parseCsv(const std::string& text);

// One field as written: quoted only when it has to be.
std::string csvField(const std::string& field);
// One record with its LF line end.
std::string csvRecord(const std::vector<std::string>& fields);

} // namespace tavrin::cli
