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

std::vector<std::string> tableFields(const TableRow& row, char separator) {
    if (!row.calculated) return {row.size, row.wall, "", "", "", "", "", "", "", "", "", row.error};
    auto number = [separator](Extended v) { return formatReportNumber(v, separator); };
    const ReportNumbers& n = row.numbers;
    return {row.size,
            row.wall,
            number(n.outsideDiameterMm),
            number(n.wallThicknessMm),
            number(n.totalWeight),
            number(n.forceKgf),
            number(n.momentKgfm),
            number(n.stressMPa),
            number(n.ratioPercent),
            row.overStress ? "yes" : "no",
            number(row.minimumLength),
            ""};
}

std::vector<std::string> tableCsvFields(const TableRow& row) {
    const std::vector<std::string> results = tableFields(row, '.');
    std::vector<std::string> fields(results.begin(), results.begin() + 2); // size, wall
    for (const Entry& entry : Entries)
        if (!isSizeOrWall(entry)) fields.push_back(row.entries.*entry.field);
    fields.insert(fields.end(), results.begin() + 2, results.end());
    return fields;
}

std::string tableCsvRecord(const TableRow& row) { return csvRecord(tableCsvFields(row)); }

} // namespace tavrin
