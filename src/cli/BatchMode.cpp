// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchMode.h"

#include <iterator>

#include "cli/Terminal.h"
#include "runtime/Csv.h"
#include "runtime/TextFile.h"
#include "table/CaseCsv.h"

namespace tavrin::cli {

int runBatchMode(const Catalogue& catalogue, const std::string& casesFile, char decimalSeparator, std::istream& in,
                 std::ostream& out, std::ostream& err) {
    CaseTable table;
    try {
        std::string text;
        if (casesFile == "-")
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        else
            text = readWholeFile(casesFile);
        table = casesFromCsv(text);
    } catch (const RunTimeError& e) {
        return printRunTimeError(e, err);
    } catch (const CsvError& e) {
        printMessage(err, casesFile + ":" + std::to_string(e.line()) + ": " + e.what());
        return 2;
    }

    out << batchCsvHeader(table.named) << '\n';
    ProgramState state;
    state.decimalSeparator = decimalSeparator;
    CatalogueRead data(catalogue);
    bool allCalculated = true;
    try {
        for (const BatchCase& batchCase : table.cases) {
            const TableRow row = caseRow(state, data, batchCase.entries);
            allCalculated = allCalculated && row.calculated;
            out << batchCsvRecord(batchCase, row, table.named);
        }
    } catch (const InOutError& e) {
        // A data file that cannot be read would fail every case alike: it ends the run.
        return printRunTimeError(e, err);
    }
    return allCalculated ? 0 : 1;
}

} // namespace tavrin::cli
