// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchMode.h"

#include <optional>

#include "cli/Terminal.h"
#include "runtime/Csv.h"
#include "table/CaseCsv.h"

namespace tavrin::cli {

int runBatchMode(const Catalogue& catalogue, const std::string& casesFile, char decimalSeparator,
                 const ByteFetch& standardInput, std::ostream& out, std::ostream& err, UnitSystem units) {
    bool allCalculated = true;
    try {
        std::optional<InputFile> file;
        if (casesFile != StandardInputName) file.emplace(casesFile);
        CsvReader records(file ? file->fetch() : standardInput);
        CaseReader cases(records);
        out << batchCsvHeader(cases.named(), units) << '\n';
        ProgramState state;
        state.decimalSeparator = decimalSeparator;
        CatalogueRead data(catalogue);
        BatchCase batchCase;
        // A failed write of the output ends the run: the rest would be lost as well.
        while (out && cases.next(batchCase)) {
            const TableRow row = caseRow(state, data, batchCase.entries);
            allCalculated = allCalculated && row.calculated;
            out << batchCsvRecord(batchCase, row, cases.named(), units);
        }
    } catch (const RunTimeError& e) {
        // The file that cannot be read, or a data file that would fail every case alike.
        return printRunTimeError(e, err);
    } catch (const CsvError& e) {
        printMessage(err, shownFileName(casesFile) + ":" + std::to_string(e.line()) + ": " + e.what());
        return 2;
    }
    return allCalculated ? 0 : 1;
}

} // namespace tavrin::cli
