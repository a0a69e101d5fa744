// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TableMode.h"

#include <optional>
#include <string>
#include <vector>

#include "calculation/Formulas.h"
#include "cli/StreamSink.h"
#include "cli/Terminal.h"
#include "lists/Lists.h"
#include "table/SizeTable.h"
#include "table/TableCsv.h"

namespace tavrin::cli {

int runTableMode(const Catalogue& catalogue, const EntryTexts& entries, char decimalSeparator, std::ostream& out,
                 std::ostream& err, bool colour, UnitSystem units) {
    StreamSink messages(err); // "Error #1." lines of the size lists go to standard error
    ProgramState state;
    state.decimalSeparator = decimalSeparator;
    CatalogueRead data(catalogue);
    std::optional<std::vector<std::string>> sizes;
    try {
        // An entry that fails before any pipe is involved would fail every row alike.
        checkEntryNumbers(entries, decimalSeparator);
        sizes = buildSizeComboItems(state, data.pipes(), entries.Material, messages);
    } catch (const RunTimeError& e) {
        return printRunTimeError(e, err);
    }
    if (!sizes) return 1; // "Error #2."

    printLine(out, tableCsvHeader(units), false);
    try {
        // Each row is written as soon as it is calculated.
        tableRows(state, data, entries, *sizes, [&](const TableRow& row) {
            const std::string record = tableCsvRecord(row, units);
            printLine(out, std::string_view(record).substr(0, record.size() - 1),
                      colour && row.calculated && row.result.overStress);
        });
    } catch (const InOutError& e) {
        // A data file that cannot be read ends the whole run, as it would every calculation.
        return printRunTimeError(e, err);
    }
    return 0;
}

} // namespace tavrin::cli
