// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableCsv.h"

#include <vector>

#include "runtime/Csv.h"
#include "runtime/Number.h"

namespace tavrin {

std::string tableCsvRecord(const TableRow& row) {
    if (!row.calculated) return csvRecord({row.size, row.wall, "", "", "", "", "", "", "", "", "", row.error});
    auto number = [](Extended v) { return formatReportNumber(v, '.'); };
    const ReportNumbers& n = row.numbers;
    return csvRecord({row.size, row.wall, number(n.outsideDiameterMm), number(n.wallThicknessMm),
                      number(n.totalWeight), number(n.forceKgf), number(n.momentKgfm), number(n.stressMPa),
                      number(n.ratioPercent), row.overStress ? "yes" : "no", number(row.minimumLength), ""});
}

} // namespace tavrin
