// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The all-sizes table: every size that the size box offers for the entries' material, and
// every wall of each size's wall list, each pair calculated exactly as "Calculate" would, one
// row of data per pair, with the pair's minimum length. TableCsv.h writes the rows as CSV.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculation/CalculationResult.h"
#include "data/Catalogue.h"
#include "data/Entries.h"
#include "data/VarConst.h"
#include "runtime/Messages.h"

namespace tavrin {

struct TableRow {
    EntryTexts entries; // the case of the row, with the row's size and wall
    std::string size;
    std::string wall;         // empty on the row of a size whose wall list could not be built
    bool calculated = false;  // `result` holds; otherwise `error` tells why not
    CalculationResult result; // the pair's calculation, when calculated; a minimum length
                              // that cannot be computed leaves the row calculated
    std::string error;        // what ended the pair, as the window would show it
};

// One case calculated as "Calculate" would (its own size and wall), as a row: a failure of the
// case is the row's error; a data file that cannot be read throws InOutError. The data files
// are read through `data`, once for all the cases of an operation.
TableRow caseRow(ProgramState& state, CatalogueRead& data, const EntryTexts& entries);

// Hands the rows of `sizes` (in their order, each size with its wall list in order) to `take`,
// each as soon as it is calculated; a (size, wall) pair that comes again (a size listed twice,
// a wall thickness that two records share) keeps only its first row. The grade is looked up
// when gradeBoxEnabled(material). An entry number that does not convert
// (checkEntryNumbers, with state.decimalSeparator) throws its ConvertError before any row, as
// it would fail every pair alike. A pair that fails keeps its row with the message(s), and so
// does a size whose wall list fails; a data file that cannot be read ends the table with
// InOutError. The wall lists and the pairs' records come from `data`: each data file is read
// once for the whole table, when it is first needed.
void tableRows(ProgramState& state, CatalogueRead& data, const EntryTexts& entries,
               const std::vector<std::string>& sizes, const std::function<void(TableRow&&)>& take);

// The whole table for the entries: the sizes as a fresh start lists them for the material
// (buildSizeComboItems, with its messages), then every row. nullopt after "Error #2.".
// Throws RunTimeError when the size lists cannot be built, ConvertError and InOutError as
// tableRows.
std::optional<std::vector<TableRow>> allSizesTable(ProgramState& state, const Catalogue& catalogue,
                                                   const EntryTexts& entries, MessageSink& messages);

} // namespace tavrin
