// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableCsv.h"

#include <vector>

#include "runtime/Csv.h"
#include "runtime/Number.h"

namespace tavrin {

std::vector<std::string> tableFields(const TableRow& row, char separator) {
    if (!row.calculated) return {row.size, row.wall, "", "", "", "", "", "", "", "", "", row.error};
    auto number = [separator](Extended v) { return formatReportNumber(v, separator); };
    const ReportNumbers& n = row.numbers;
    return {row.size, row.wall, number(n.outsideDiameterMm), number(n.wallThicknessMm),
            number(n.totalWeight), number(n.forceKgf), number(n.momentKgfm), number(n.stressMPa),
            number(n.ratioPercent), row.overStress ? "yes" : "no", number(row.minimumLength), ""};
}

std::string tableCsvRecord(const TableRow& row) { return csvRecord(tableFields(row, '.')); }

} // namespace tavrin
