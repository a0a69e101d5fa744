// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Csv.h"

namespace tavrin::cli {

// Splits CSV text into rows and writes fields back as CSV. The parser is a single pass in which
// the index and the line counter move together, through line ends outside quotes and line feeds
// inside them, so that each row and each error carries its line.
std::vector<CsvRow> parseCsv(const std::string& text) {
    std::vector<CsvRow> rows;
    const std::size_t n = text.size();
    std::size_t i = 0;
    std::size_t line = 1;

    // True at a line end (LF or CR LF) starting at i; moves past it.
    auto takeLineEnd = [&]() -> bool {
        if (i < n && text[i] == '\n') {
            ++i;
            ++line;
            return true;
        }
        if (i < n && text[i] == '\r') {
            if (i + 1 < n && text[i + 1] == '\n') {
                i += 2;
                ++line;
                return true;
            }
            throw CsvError(line, "carriage return without line feed");
        }
        return false;
    };

    while (i < n) {
        if (takeLineEnd()) continue; // empty line
        CsvRow row;
        // Taken before the fields are read, since a quoted field may run over several lines.
        row.line = line;
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                // An unclosed quote is noticed only at the end of the text, so the error names the
                // line where it opened.
                const std::size_t openedOn = line;
                ++i;
                for (;;) {
                    if (i >= n) throw CsvError(openedOn, "quoted field not closed");
                    const char c = text[i++];
                    if (c == '"') {
                        // Two quotes in a row stand for one: "a""b" in the text yields a"b.
                        if (i < n && text[i] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            break;
                        }
                    } else {
                        // Line ends inside quotes belong to the field; with CR LF both bytes are
                        // kept and the line counts once, at the LF.
                        if (c == '\n') ++line;
                        field += c;
                    }
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                    throw CsvError(line, "text after a closing quote");
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"') throw CsvError(line, "quote inside an unquoted field");
                    field += text[i++];
                }
            }
            row.fields.push_back(std::move(field));
            // A comma promises another field, even at the end of the text: "a," gives "a" and an
            // empty field.
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            // Both branches above stop at a comma, CR, LF or the end, so what remains here is the
            // end, a line end, or a lone CR, for which takeLineEnd throws.
            if (i >= n || takeLineEnd()) break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The field 1/2" is written as "1/2""", which parseCsv turns back into 1/2".
std::string csvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += ',';
        out += csvField(fields[k]);
    }
    out += '\n';
    return out;
}

} // namespace tavrin::cli
