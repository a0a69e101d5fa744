// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/CaseCsv.h"

#include "runtime/InputFile.h"
#include "table/TableCsv.h"

namespace tavrin {

// Turns CSV records into batch cases and writes result lines in the same format. Building the
// reader consumes the header record and fixes which field each entry comes from; each later read
// copies fields by those positions, so column order in the input does not matter. The two loading
// functions differ only in where the bytes come from and share one loop that collects the cases.
// One output needs the same `named` and units for its header and its records, or their columns no
// longer match.
CaseReader::CaseReader(CsvReader& records) : records_(records) {
    CsvRow header;
    if (!records_.next(header)) throw CsvError(1, "no header row");
    columns_ = header.fields.size();
    std::array<bool, EntryTexts::Count> found{};
    for (std::size_t k = 0; k < header.fields.size(); ++k) {
        const std::string& column = header.fields[k];
        bool known = false;
        if (column == CaseNameColumn) {
            if (name_) throw CsvError(header.line, "column \"" + column + "\" given twice");
            name_ = k;
            known = true;
        }
        for (std::size_t e = 0; e < Entries.size(); ++e) {
            if (column != entryColumn(Entries[e])) continue;
            if (found[e]) throw CsvError(header.line, "column \"" + column + "\" given twice");
            found[e] = true;
            entry_[e] = k;
            known = true;
        }
        if (!known) throw CsvError(header.line, "unknown column \"" + column + "\"");
    }
    for (std::size_t e = 0; e < Entries.size(); ++e)
        if (!found[e]) throw CsvError(header.line, "column \"" + entryColumn(Entries[e]) + "\" missing");
}

bool CaseReader::next(BatchCase& batchCase) {
    if (!records_.next(row_)) return false;
    // The stored positions were taken from the header, so a row of exactly that length makes each
    // index below valid. With 12 header columns, a row of 11 fields throws "11 fields, expected
    // 12".
    if (row_.fields.size() != columns_)
        throw CsvError(row_.line, std::to_string(row_.fields.size()) + " fields, expected " + std::to_string(columns_));
    batchCase.line = row_.line;
    // Assigned even without a "case" column, because the caller may pass the same object for row
    // after row.
    batchCase.name = name_ ? row_.fields[*name_] : std::string();
    for (std::size_t e = 0; e < Entries.size(); ++e) batchCase.entries.*Entries[e].field = row_.fields[entry_[e]];
    return true;
}

namespace {

CaseTable casesFrom(const ByteFetch& fetch) {
    CsvReader records(fetch);
    CaseReader reader(records);
    CaseTable table;
    table.named = reader.named();
    BatchCase batchCase;
    while (reader.next(batchCase)) table.cases.push_back(batchCase);
    return table;
}

} // namespace

CaseTable casesFromCsv(const std::string& text) { return casesFrom(textFetch(text)); }

CaseTable casesFromFile(const std::string& casesFile, const ByteFetch& standardInput) {
    if (casesFile == StandardInputName) return casesFrom(standardInput);
    InputFile file(casesFile);
    return casesFrom(file.fetch());
}

std::string batchCsvHeader(bool named, UnitSystem units) {
    const std::string header = tableCsvHeader(units);
    return named ? std::string(CaseNameColumn) + "," + header : header;
}

std::string batchCsvRecord(const BatchCase& batchCase, const TableRow& row, bool named, UnitSystem units) {
    std::vector<std::string> fields = tableCsvFields(row, units);
    // Goes in front, where batchCsvHeader puts the "case" title.
    if (named) fields.insert(fields.begin(), batchCase.name);
    return csvRecord(fields);
}

} // namespace tavrin
