// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Csv.h"

#include <algorithm>
#include <cstring>

#include "runtime/InputFile.h"

namespace tavrin {

namespace {

// Reads CSV text record by record through a fetch function, and writes fields with the quoting
// that the reader understands. The reader holds one block of input, which fill replaces once it is
// used up, so a field may span several blocks. next drives the parsing, choosing readQuoted or
// readPlain by a field's first byte. Bytes are counted per record against a limit, and lines are
// counted for the error messages.
constexpr std::size_t BlockBytes = 64 * 1024;
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

CsvReader::CsvReader(Fetch fetch) : fetch_(std::move(fetch)), block_(new char[BlockBytes]) {}

bool CsvReader::fill() {
    // The end is remembered, so the source is not asked again after a fetch that returned nothing.
    if (ended_) return false;
    pos_ = 0;
    size_ = fetch_(block_.get(), BlockBytes);
    if (size_ == 0) ended_ = true;
    return !ended_;
}

void CsvReader::take() {
    ++pos_;
    if (++recordBytes_ > MaxCsvRecordBytes) throw CsvError(recordLine_, "record longer than 1 MiB");
}

// True at a line end (LF or CR LF); moves past it.
bool CsvReader::takeLineEnd() {
    const int c = peek();
    if (c == '\n') {
        take();
        ++line_;
        return true;
    }
    if (c != '\r') return false;
    take();
    if (peek() != '\n') throw CsvError(line_, "carriage return without line feed");
    take();
    ++line_;
    return true;
}

void CsvReader::readQuoted(std::string& field) {
    // Kept because line_ moves on inside a field with line breaks; an unclosed quote is reported
    // where it was opened.
    const std::size_t openedOn = line_;
    take(); // the opening quote
    for (;;) {
        const int c = peek();
        if (c < 0) throw CsvError(openedOn, "quoted field not closed");
        take();
        if (c == '"') {
            // A quote followed by another stands for one quote character, so "a""b" reads as a"b;
            // a single one closes the field.
            if (peek() != '"') break;
            take();
        } else if (c == '\n') {
            ++line_;
        }
        field += static_cast<char>(c);
    }
    const int after = peek();
    if (after >= 0 && after != ',' && after != '\n' && after != '\r')
        throw CsvError(line_, "text after a closing quote");
}

void CsvReader::readPlain(std::string& field) {
    for (;;) {
        if (pos_ == size_ && !fill()) return;
        // The plain bytes of the block are taken as one run.
        const char* begin = block_.get() + pos_;
        const char* end = block_.get() + size_;
        const char* stop =
            std::find_if(begin, end, [](char c) { return c == ',' || c == '\n' || c == '\r' || c == '"'; });
        const auto run = static_cast<std::size_t>(stop - begin);
        // Checked before the append, so an overlong run is never copied. The subtraction cannot
        // wrap, since recordBytes_ stays within the limit.
        if (run > MaxCsvRecordBytes - recordBytes_) throw CsvError(recordLine_, "record longer than 1 MiB");
        field.append(begin, run);
        recordBytes_ += run;
        pos_ += run;
        // The run stopped at the end of the block, not of the field, so the next block continues
        // it.
        if (stop == end) continue;
        if (*stop == '"') throw CsvError(line_, "quote inside an unquoted field");
        return;
    }
}

bool CsvReader::next(CsvRow& row) {
    if (!started_) {
        started_ = true;
        // The mark may come in more than one fetch: gather its three bytes first.
        while (!ended_ && size_ < 3) {
            // Fetches behind the bytes already held; fill would start at the front of the block
            // and overwrite them.
            const std::size_t got = fetch_(block_.get() + size_, BlockBytes - size_);
            if (got == 0) ended_ = true;
            size_ += got;
        }
        if (size_ >= 3 && std::memcmp(block_.get(), ByteOrderMark, 3) == 0) pos_ = 3;
    }
    recordLine_ = line_;
    recordBytes_ = 0;
    while (takeLineEnd()) { // empty lines
        recordLine_ = line_;
        // The bytes of skipped empty lines must not count towards the limit of the record that
        // follows.
        recordBytes_ = 0;
    }
    if (peek() < 0) return false;
    row.line = line_;
    row.fields.clear();
    for (;;) {
        if (row.fields.size() == MaxCsvFields)
            throw CsvError(recordLine_, "record of more than " + std::to_string(MaxCsvFields) + " fields");
        std::string& field = row.fields.emplace_back();
        if (peek() == '"')
            readQuoted(field);
        else
            readPlain(field);
        if (peek() == ',') {
            // The loop then adds a field even if nothing follows the comma, so "a," gives two
            // fields, the second empty.
            take();
            continue;
        }
        // The last record may end with the input instead of a line end.
        if (peek() < 0 || takeLineEnd()) return true;
    }
}

std::vector<CsvRow> parseCsv(const std::string& text) {
    CsvReader reader(textFetch(text));
    std::vector<CsvRow> rows;
    // One row serves all rounds: next sets its line and clears its fields, so it can be refilled
    // after being moved from.
    CsvRow row;
    while (reader.next(row)) rows.push_back(std::move(row));
    return rows;
}

void appendCsvField(std::string& out, std::string_view field) {
    // A field that starts with the byte-order mark is quoted too: first in a file, it would
    // otherwise be read as the mark and dropped.
    const bool quoted = field.starts_with(ByteOrderMark) || std::any_of(field.begin(), field.end(), [](char c) {
                            return c == ',' || c == '"' || c == '\r' || c == '\n';
                        });
    if (!quoted) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        // Quotes inside are doubled, which readQuoted undoes: a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string csvField(const std::string& field) {
    std::string out;
    appendCsvField(out, field);
    return out;
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += ',';
        appendCsvField(out, fields[k]);
    }
    out += '\n';
    return out;
}

} // namespace tavrin
