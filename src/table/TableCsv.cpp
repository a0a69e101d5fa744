// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableCsv.h"

#include <array>
#include <string_view>

#include "calculation/ResultColumns.h"
#include "runtime/Csv.h"
#include "runtime/RunTimeError.h"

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

std::vector<std::string> tableCsvColumns(UnitSystem units) {
    std::vector<std::string> columns = {"size", "wall"};
    for (const Entry& entry : Entries)
        if (!isSizeOrWall(entry)) columns.push_back(entryColumn(entry));
    for (const ResultColumn& column : resultColumns(units)) columns.push_back(resultColumnName(column));
    columns.push_back("error");
    return columns;
}

const std::string TableCsvHeader = joined(tableCsvColumns());

std::string tableCsvHeader(UnitSystem units) {
    return units == UnitSystem::Metric ? TableCsvHeader : joined(tableCsvColumns(units));
}

namespace {

// The result fields of a row in the order of its columns, and its error: the row's message, or
// the overflow of a figure converted to US units; the fields empty when there is an error.
struct ResultFields {
    std::array<std::string, ResultColumns.size()> fields;
    std::string error;
};

ResultFields resultFields(const TableRow& row, char separator, UnitSystem units) {
    ResultFields out;
    if (!row.calculated) {
        out.error = row.error;
        return out;
    }
    try {
        const auto& columns = resultColumns(units);
        for (std::size_t i = 0; i < columns.size(); ++i) out.fields[i] = resultField(columns[i], row.result, separator);
    } catch (const MathError& e) {
        out.fields = {};
        out.error = errorBoxText(e.message());
    }
    return out;
}

// Every field of a row, in the order of tableCsvColumns, to `take`.
template <class Take>
void takeCsvFields(const TableRow& row, UnitSystem units, Take&& take) {
    take(row.size);
    take(row.wall);
    for (const Entry& entry : Entries)
        if (!isSizeOrWall(entry)) take(row.entries.*entry.field);
    const ResultFields results = resultFields(row, '.', units);
    for (const std::string& field : results.fields) take(field);
    take(results.error);
}

} // namespace

std::vector<std::string> tableFields(const TableRow& row, char separator, UnitSystem units) {
    ResultFields results = resultFields(row, separator, units);
    std::vector<std::string> fields = {row.size, row.wall};
    for (std::string& field : results.fields) fields.push_back(std::move(field));
    fields.push_back(std::move(results.error));
    return fields;
}

std::vector<std::string> tableCsvFields(const TableRow& row, UnitSystem units) {
    std::vector<std::string> fields;
    takeCsvFields(row, units, [&fields](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

std::string tableCsvRecord(const TableRow& row, UnitSystem units) {
    // Written straight into the record: a table writes thousands of rows.
    std::string record;
    record.reserve(256);
    bool first = true;
    takeCsvFields(row, units, [&record, &first](std::string_view field) {
        if (!first) record += ',';
        first = false;
        appendCsvField(record, field);
    });
    record += '\n';
    return record;
}

} // namespace tavrin
