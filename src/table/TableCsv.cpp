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
    "outside_diameter_mm",    "wall_thickness_mm",  "total_weight_kgf",     "deflection_force_kgf",
    "deflection_moment_kgfm", "bending_stress_mpa", "stress_ratio_percent", "over_stress",
    "min_length_m"};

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

std::vector<std::string> tableCsvFields(const TableRow& row) {
    std::vector<std::string> fields = {row.size, row.wall};
    for (const Entry& entry : Entries)
        if (!isSizeOrWall(entry)) fields.push_back(row.entries.*entry.field);
    if (row.calculated) {
        auto number = [](Extended v) { return formatReportNumber(v, '.'); };
        const ReportNumbers& n = row.numbers;
        for (Extended v : {n.outsideDiameterMm, n.wallThicknessMm, n.totalWeight, n.forceKgf, n.momentKgfm,
                           n.stressMPa, n.ratioPercent})
            fields.push_back(number(v));
        fields.push_back(row.overStress ? "yes" : "no");
        fields.push_back(number(row.minimumLength));
    } else {
        fields.resize(fields.size() + ResultColumns.size());
    }
    fields.push_back(row.error);
    return fields;
}

std::string tableCsvRecord(const TableRow& row) { return csvRecord(tableCsvFields(row)); }

} // namespace tavrin
