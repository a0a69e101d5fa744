// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ListModes.h"

#include <optional>
#include <vector>

#include "cli/StreamSink.h"
#include "data/VarConst.h"
#include "lists/Lists.h"
#include "runtime/RunTimeError.h"

namespace tavrin::cli {

namespace {

void printItems(const std::vector<std::string>& items, std::ostream& out) {
    for (const std::string& item : items) out << item << '\n';
}

int reportRunTimeError(const RunTimeError& error, std::ostream& err) {
    err << errorBoxText(error.what()) << '\n';
    return 1;
}

} // namespace

int runSizesMode(const std::string& material, std::ostream& out, std::ostream& err) {
    ProgramState state;
    StreamSink messages(err);
    std::optional<std::vector<std::string>> items;
    try {
        InitSizeOrder(state);
        BuildSizeLists(state, messages);
        items = SizeComboItems(state, material, messages);
    } catch (const RunTimeError& error) {
        return reportRunTimeError(error, err);
    }
    if (!items) return 1; // "Error #2." has been reported
    printItems(*items, out);
    return 0;
}

int runWallsMode(const std::string& size, std::ostream& out, std::ostream& err) {
    ProgramState state;
    std::vector<std::string> items;
    try {
        items = WallComboItems(state, size);
    } catch (const RunTimeError& error) {
        return reportRunTimeError(error, err);
    }
    printItems(items, out);
    return 0;
}

int runGradesMode(std::ostream& out, std::ostream& err) {
    ProgramState state;
    std::vector<std::string> items;
    try {
        items = GradeComboItems(state);
    } catch (const RunTimeError& error) {
        return reportRunTimeError(error, err);
    }
    printItems(items, out);
    return 0;
}

} // namespace tavrin::cli
