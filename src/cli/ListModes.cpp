// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ListModes.h"

#include <optional>
#include <vector>

#include "cli/StreamSink.h"
#include "cli/Terminal.h"
#include "data/VarConst.h"
#include "lists/Lists.h"

namespace tavrin::cli {

namespace {

// Prints the choices for sizes, walls or grades, one per line. Each mode builds its whole list
// before printing, so a run-time error on the way leaves `out` untouched and its status comes from
// printRunTimeError.
void printItems(const std::vector<std::string>& items, std::ostream& out) {
    for (const std::string& item : items) out << item << '\n';
}

} // namespace

int runSizesMode(const Catalogue& catalogue, const std::string& material, std::ostream& out, std::ostream& err) {
    ProgramState state;
    // Passes messages raised while the list is built on to `err`, apart from the items on `out`.
    StreamSink messages(err);
    std::optional<std::vector<std::string>> items;
    try {
        items = buildSizeComboItems(state, catalogue, material, messages);
    } catch (const RunTimeError& error) {
        return printRunTimeError(error, err);
    }
    // No list at all differs from an empty one, which prints nothing and returns 0.
    if (!items) return 1; // "Error #2." has been reported
    printItems(*items, out);
    return 0;
}

int runWallsMode(const Catalogue& catalogue, const std::string& size, char decimalSeparator, std::ostream& out,
                 std::ostream& err) {
    ProgramState state;
    // Has to be set before WallComboItems is given the state, as the wall texts are read with it.
    state.decimalSeparator = decimalSeparator;
    std::vector<std::string> items;
    try {
        items = WallComboItems(state, catalogue, size);
    } catch (const RunTimeError& error) {
        return printRunTimeError(error, err);
    }
    printItems(items, out);
    return 0;
}

int runGradesMode(const Catalogue& catalogue, std::ostream& out, std::ostream& err) {
    std::vector<std::string> items;
    try {
        items = GradeComboItems(catalogue);
    } catch (const RunTimeError& error) {
        return printRunTimeError(error, err);
    }
    printItems(items, out);
    return 0;
}

} // namespace tavrin::cli
