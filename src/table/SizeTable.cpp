// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/SizeTable.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "calculation/Calculation.h"
#include "calculation/Formulas.h"
#include "lists/Lists.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

namespace {

// Collects the program's own messages of one pair instead of showing them.
class RowMessages : public MessageSink {
public:
    // Several messages of one pair end up in a single error text, separated by one space.
    void showMessage(const std::string& text) override { text_ += (text_.empty() ? "" : " ") + text; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// `calculated` keeps its default of false, which tells readers of the row to use `error` and not
// `result`.
TableRow failedRow(const EntryTexts& entries, const std::string& error) {
    TableRow row;
    row.entries = entries;
    row.size = entries.NominalSize;
    row.wall = entries.WallDesignation;
    row.error = error;
    return row;
}

TableRow pairRow(ProgramState& state, CatalogueRead& data, const EntryTexts& pair, bool gradeEnabled) {
    RowMessages messages;
    try {
        std::optional<CalculationResult> result = Calculate(state, data, pair, gradeEnabled, messages);
        // No result means that the calculation stopped after reporting through the sink, so the
        // collected messages become the row's error.
        if (!result) return failedRow(pair, messages.text());
        TableRow row;
        row.entries = pair;
        row.size = pair.NominalSize;
        row.wall = pair.WallDesignation;
        row.result = std::move(*result);
        row.calculated = true;
        return row;
    } catch (const InOutError&) {
        // Must stay ahead of the general handler, which would otherwise turn an unreadable data
        // file into one row's error and let the table run on.
        throw;
    } catch (const RunTimeError& e) {
        return failedRow(pair, errorBoxText(e.message()));
    }
}

} // namespace

TableRow caseRow(ProgramState& state, CatalogueRead& data, const EntryTexts& entries) {
    return pairRow(state, data, entries, gradeBoxEnabled(entries.Material));
}

void tableRows(ProgramState& state, CatalogueRead& data, const EntryTexts& entries,
               const std::vector<std::string>& sizes, const std::function<void(TableRow&&)>& take) {
    checkEntryNumbers(entries, state.decimalSeparator);
    // The material is the same for each pair of the table, so this is decided once.
    const bool gradeEnabled = gradeBoxEnabled(entries.Material);
    // A size listed again gives the same wall list from the same read, so all its pairs are
    // done already: it is skipped whole, and walls are told apart within their size.
    std::unordered_set<std::string_view> sizesDone;
    for (const std::string& size : sizes) {
        // The set holds views into the caller's `sizes`, which must stay unchanged while the loop
        // runs.
        if (!sizesDone.insert(size).second) continue;
        EntryTexts pair = entries;
        pair.NominalSize = size;
        // The wall entered belongs to the size entered. Clearing it also leaves the wall empty on
        // the row of a size whose list fails.
        pair.WallDesignation.clear();
        std::vector<std::string> walls;
        try {
            walls = WallComboItems(state, data.pipesOfSize(size), size);
        } catch (const InOutError&) {
            throw;
        } catch (const RunTimeError& e) {
            // One row stands for the whole size, and the table goes on with the next.
            take(failedRow(pair, errorBoxText(e.message())));
            continue;
        }
        // Starts afresh for each size, so equal wall texts under two sizes are both kept, while a
        // list of 5, 6, 5 gives two rows. Its views point into `walls`.
        std::unordered_set<std::string_view> wallsDone;
        for (const std::string& wall : walls) {
            if (!wallsDone.insert(wall).second) continue;
            pair.WallDesignation = wall;
            // The row takes its own copy of `pair`, which is why the loop can go on changing it.
            take(pairRow(state, data, pair, gradeEnabled));
        }
    }
}

std::optional<std::vector<TableRow>> allSizesTable(ProgramState& state, const Catalogue& catalogue,
                                                   const EntryTexts& entries, MessageSink& messages) {
    // Shared by the size list and the rows, so both work from the same read of the data files.
    CatalogueRead data(catalogue);
    const auto sizes = buildSizeComboItems(state, data.pipes(), entries.Material, messages);
    // Not the same as an empty list of sizes, which gives a table without rows.
    if (!sizes) return std::nullopt;
    std::vector<TableRow> rows;
    // The rows are collected locally, so an exception midway discards them and the caller gets no
    // partial table.
    tableRows(state, data, entries, *sizes, [&rows](TableRow&& row) { rows.push_back(std::move(row)); });
    return rows;
}

} // namespace tavrin
