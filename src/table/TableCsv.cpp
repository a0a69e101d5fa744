// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableCsv.h"

#include <array>
#include <string_view>

#include "calculation/ResultColumns.h"
#include "runtime/Csv.h"

namespace tavrin {

namespace {

bool isSizeOrWall(const Entry& entry) {
    return entry.field == &EntryTexts::NominalSize || entry.field == &EntryTexts::WallDesignation;
}

std::string joined(const std::vector<std::string>& columns) {
    std::string record = csvRecord(columns);
    record.pop_back(); // the LF
    return record;
}

} // namespace

std::vector<std::string> tableCsvColumns() {
    std::vector<std::string> columns = {"size", "wall"};
    for (const Entry& entry : Entries)
        if (!isSizeOrWall(entry)) columns.push_back(entryColumn(entry));
    for (const ResultColumn& column : ResultColumns) columns.push_back(resultColumnName(column));
    columns.push_back("error");
    return columns;
}

const std::string TableCsvHeader = joined(tableCsvColumns());

namespace {

// The error column: the row's message, empty on a calculated row.
std::string_view errorField(const TableRow& row) { return row.calculated ? std::string_view() : row.error; }

// The result columns of a row, in order, to `take`: the fields of ResultColumns with
// `separator`; empty on a failed row.
template <class Take>
void takeResultFields(const TableRow& row, char separator, Take&& take) {
    for (const ResultColumn& column : ResultColumns)
        take(row.calculated ? resultField(column, row.result, separator) : std::string());
}

// Every field of a row, in the order of tableCsvColumns, to `take`.
template <class Take>
void takeCsvFields(const TableRow& row, Take&& take) {
    take(row.size);
    take(row.wall);
    for (const Entry& entry : Entries)
        if (!isSizeOrWall(entry)) take(row.entries.*entry.field);
    takeResultFields(row, '.', take);
    take(errorField(row));
}

} // namespace

std::vector<std::string> tableFields(const TableRow& row, char separator) {
    std::vector<std::string> fields = {row.size, row.wall};
    takeResultFields(row, separator, [&fields](std::string field) { fields.push_back(std::move(field)); });
    fields.emplace_back(errorField(row));
    return fields;
}

std::vector<std::string> tableCsvFields(const TableRow& row) {
    std::vector<std::string> fields;
    takeCsvFields(row, [&fields](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

std::string tableCsvRecord(const TableRow& row) {
    // Written straight into the record: a table writes thousands of rows.
    std::string record;
    record.reserve(256);
    bool first = true;
    takeCsvFields(row, [&record, &first](std::string_view field) {
        if (!first) record += ',';
        first = false;
        appendCsvField(record, field);
    });
    record += '\n';
    return record;
}

} // namespace tavrin
