// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/ResultColumns.h"

#include "runtime/Number.h"

namespace tavrin {

// Builds a table column's machine name, its heading and its field text from the column's
// description, so both unit systems share the same code.
std::string resultColumnName(const ResultColumn& column) {
    std::string name(column.key);
    if (!column.unitKey.empty()) (name += '_') += column.unitKey;
    return name;
}

std::string resultColumnTitle(const ResultColumn& column) {
    std::string title(column.caption);
    if (!column.unit.empty()) ((title += " (") += column.unit) += ')';
    return title;
}

std::string resultField(const ResultColumn& column, const CalculationResult& result, char separator) {
    // A null function marks the over-stress column, so it must be tested before the call below.
    if (!column.figure) return result.overStress ? "yes" : "no";
    const std::optional<Extended> figure = column.figure(result);
    return figure ? formatReportNumber(*figure, separator) : std::string();
}

} // namespace tavrin
