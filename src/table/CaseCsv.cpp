// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/CaseCsv.h"

#include <optional>

#include "runtime/Csv.h"
#include "table/TableCsv.h"

namespace tavrin {

namespace {

// Where each entry's column stands in the file.
struct ColumnPlaces {
    std::array<std::size_t, EntryTexts::Count> entry{};
    std::optional<std::size_t> name;
};

ColumnPlaces columnPlaces(const CsvRow& header) {
    ColumnPlaces places;
    std::array<bool, EntryTexts::Count> found{};
    for (std::size_t k = 0; k < header.fields.size(); ++k) {
        const std::string& column = header.fields[k];
        bool known = false;
        if (column == CaseNameColumn) {
            if (places.name) throw CsvError(header.line, "column \"" + column + "\" given twice");
            places.name = k;
            known = true;
        }
        for (std::size_t e = 0; e < Entries.size(); ++e) {
            if (column != entryColumn(Entries[e])) continue;
            if (found[e]) throw CsvError(header.line, "column \"" + column + "\" given twice");
            found[e] = true;
            places.entry[e] = k;
            known = true;
        }
        if (!known) throw CsvError(header.line, "unknown column \"" + column + "\"");
    }
    for (std::size_t e = 0; e < Entries.size(); ++e)
        if (!found[e]) throw CsvError(header.line, "column \"" + entryColumn(Entries[e]) + "\" missing");
    return places;
}

} // namespace

CaseTable casesFromCsv(const std::string& text) {
    const std::vector<CsvRow> rows = parseCsv(text);
    if (rows.empty()) throw CsvError(1, "no header row");
    const ColumnPlaces places = columnPlaces(rows.front());
    CaseTable table;
    table.named = places.name.has_value();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        if (row.fields.size() != rows.front().fields.size())
            throw CsvError(row.line, std::to_string(row.fields.size()) + " fields, expected " +
                                         std::to_string(rows.front().fields.size()));
        BatchCase batchCase;
        batchCase.line = row.line;
        if (places.name) batchCase.name = row.fields[*places.name];
        for (std::size_t e = 0; e < Entries.size(); ++e)
            batchCase.entries.*Entries[e].field = row.fields[places.entry[e]];
        table.cases.push_back(std::move(batchCase));
    }
    return table;
}

std::string batchCsvHeader(bool named) {
    return named ? std::string(CaseNameColumn) + "," + TableCsvHeader : TableCsvHeader;
}

std::string batchCsvRecord(const BatchCase& batchCase, const TableRow& row, bool named) {
    std::vector<std::string> fields = tableCsvFields(row);
    if (named) fields.insert(fields.begin(), batchCase.name);
    return csvRecord(fields);
}

} // namespace tavrin
