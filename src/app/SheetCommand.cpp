// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SheetCommand.h"

#include <iostream>

#include <QFile>

#include "app/WindowCommandLine.h"
#include "cli/EntriesInput.h"
#include "cli/StreamSink.h"
#include "cli/Terminal.h"
#include "runtime/InputFile.h"
#include "runtime/RunTimeError.h"
#include "ui/CalculationSnapshot.h"
#include "ui/SheetModule.h"
#include "ui/TForm1.h"
#include "ui/results/SheetDetailsStore.h"

namespace tavrin::app {

int writeSheet(const Catalogue& catalogue, const QString& outFile, const std::string& entriesFile,
               const SheetDetailOptions& given) {
    cli::StreamSink messages(std::cerr, WindowProgram);
    try {
        InputFile standardInput = InputFile::standardInput();
        const EntryTexts entries = cli::readEntries(
            entriesFile == StandardInputName ? entriesFile : catalogue.path(entriesFile), standardInput.fetch());
        ProgramState state;
        state.decimalSeparator = ui::systemDecimalSeparator(); // the window's, as the sheet is the window's
        const auto snapshot =
            ui::makeCalculationSnapshot(state, catalogue, entries, gradeBoxEnabled(entries.Material), messages);
        if (!snapshot) return 1;
        QString error;
        ui::SheetModule* module = ui::sheetModule(&error);
        // The remembered title block, each field given on the command line in its place.
        ui::SheetDetails details = ui::loadSheetDetails();
        for (const auto& [field, text] : given) details.*field = text;
        const QString sheetFile = QFile::decodeName(catalogue.path(QFile::encodeName(outFile).toStdString()).c_str());
        if (!module || !module->writePdf(*snapshot, details, sheetFile, &error)) {
            cli::printMessage(std::cerr, error.toLocal8Bit().toStdString(), WindowProgram);
            return 1;
        }
        return 0;
    } catch (const RunTimeError& e) {
        return cli::printRunTimeError(e, std::cerr, WindowProgram);
    }
}

} // namespace tavrin::app
