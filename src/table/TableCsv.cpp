// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableCsv.h"

#include <array>
#include <string_view>

#include "runtime/Csv.h"
#include "runtime/Number.h"

namespace tavrin {

namespace {

bool isSizeOrWall(const Entry& entry) {
    return entry.field == &EntryTexts::NominalSize || entry.field == &EntryTexts::WallDesignation;
}

constexpr std::array<std::string_view, 9> ResultColumns = {
    "outside_diameter_mm", "wall_thickness_mm",    "total_weight_kgf", "deflection_force_kgf", "deflection_moment_kgfm",
    "bending_stress_mpa",  "stress_ratio_percent", "over_stress",      "min_length_m"};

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
    for (std::string_view name : ResultColumns) columns.emplace_back(name);
    columns.push_back("error");
    return columns;
}

const std::string TableCsvHeader = joined(tableCsvColumns());

namespace {

// The error column: the row's message, empty on a calculated row.
std::string_view errorField(const TableRow& row) { return row.calculated ? std::string_view() : row.error; }

// The result columns of a row, in order, to `take`: the numbers with three decimals and
// `separator`, and "yes"/"no" for over-stress; empty on a failed row.
template <class Take>
void takeResultFields(const TableRow& row, char separator, Take&& take) {
    if (!row.calculated) {
        for (std::size_t k = 0; k < ResultColumns.size(); ++k) take("");
        return;
    }
    auto number = [separator](Extended v) { return formatReportNumber(v, separator); };
    const ReportNumbers& n = row.numbers;
    take(number(n.outsideDiameterMm));
    take(number(n.wallThicknessMm));
    take(number(n.totalWeight));
    take(number(n.forceKgf));
    take(number(n.momentKgfm));
    take(number(n.stressMPa));
    take(number(n.ratioPercent));
    take(row.overStress ? "yes" : "no");
    take(number(row.minimumLength));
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
