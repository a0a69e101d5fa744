// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SheetCommand.h"

#include <iostream>
#include <optional>

#include "app/WindowCommandLine.h"
#include "cli/EntriesInput.h"
#include "cli/StreamSink.h"
#include "cli/Terminal.h"
#include "data/VarConst.h"
#include "runtime/InputFile.h"
#include "runtime/RunTimeError.h"
#include "ui/CalculationSnapshot.h"
#include "ui/ProtectedFiles.h"
#include "ui/SheetModule.h"
#include "ui/TForm1.h"
#include "ui/results/SheetDetailsStore.h"

namespace tavrin::app {

// Writes one calculation sheet without a window, and holds two steps that the package command uses
// as well: loading the sheet module and filling the title block. writeSheet checks the output
// name, reads the entries and calculates, and loads the module and the remembered details only
// when there is a snapshot to print. A failed step prints its message and ends the run with its
// status; a RunTimeError gets the status that printRunTimeError returns.
ui::SheetModule* loadSheetModuleOrSay() {
    QString loadError;
    ui::SheetModule* module = ui::sheetModule(&loadError);
    if (!module) cli::printMessage(std::cerr, loadError.toLocal8Bit().toStdString(), WindowProgram);
    return module;
}

ui::SheetDetails commandLineDetails(const SheetDetailOptions& given, std::optional<UnitSystem> units) {
    QString problem;
    // A problem here does not end the run: it is printed, and the details returned are used all
    // the same.
    ui::SheetDetails details = ui::loadSheetDetails(&problem);
    if (!problem.isEmpty()) cli::printMessage(std::cerr, problem.toLocal8Bit().toStdString(), WindowProgram);
    // Only the fields in the list are replaced, in its order. An empty text replaces too, so it
    // blanks a remembered field.
    for (const auto& [field, text] : given) details.*field = text;
    if (units) details.units = *units;
    return details;
}

int writeSheet(const Catalogue& catalogue, const std::string& outFile, const std::string& entriesFile,
               const SheetDetailOptions& given, std::optional<UnitSystem> units) {
    cli::StreamSink messages(std::cerr, WindowProgram);
    const std::string sheetFile = catalogue.path(outFile);
    const std::string entriesPath = entriesFile == StandardInputName ? entriesFile : catalogue.path(entriesFile);
    // A slip on the command line must not cost the entries or the catalogue.
    if (const auto role = ui::protectedRole(sheetFile, entriesPath, "the entries file", catalogue)) {
        cli::printMessage(std::cerr, sheetFile + ": is " + *role + "; the sheet is not written over it", WindowProgram);
        return 2;
    }
    try {
        InputFile standardInput = InputFile::standardInput();
        const EntryTexts entries = cli::readEntries(entriesPath, standardInput.fetch());
        ProgramState state;
        state.decimalSeparator = ui::systemDecimalSeparator(); // the window's, as the sheet is the window's
        const auto snapshot =
            ui::makeCalculationSnapshot(state, catalogue, entries, gradeBoxEnabled(entries.Material), messages);
        // Nothing is printed here, as the calculation was handed the sink over standard error for
        // its messages.
        if (!snapshot) return 1;
        ui::SheetModule* module = loadSheetModuleOrSay();
        if (!module) return 1;
        const ui::SheetDetails details = commandLineDetails(given, units);
        std::string error;
        if (!ui::saveSheetPdf(*module, *snapshot, details, sheetFile, &error)) {
            cli::printMessage(std::cerr, error, WindowProgram);
            return 1;
        }
        return 0;
    } catch (const RunTimeError& e) {
        return cli::printRunTimeError(e, std::cerr, WindowProgram);
    }
}

} // namespace tavrin::app
