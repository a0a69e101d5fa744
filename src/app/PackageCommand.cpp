// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PackageCommand.h"

#include <iostream>

#include "app/WindowCommandLine.h"
#include "cli/Terminal.h"
#include "runtime/Csv.h"
#include "runtime/InputFile.h"
#include "runtime/RunTimeError.h"
#include "ui/CalculationPackage.h"
#include "ui/ProtectedFiles.h"
#include "ui/SheetModule.h"
#include "ui/TForm1.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::app {

// Writes the package PDF and turns what happened into the exit status. The file names are settled
// and a protected output refused first, then the sheet module is loaded and the title block
// filled, and one call calculates the cases and writes the PDF. Each of these steps returns as
// soon as it fails, so the cases are read only once the output name has been accepted.
int writePackage(const Catalogue& catalogue, const std::string& outFile, const std::string& casesFile,
                 const SheetDetailOptions& given, std::optional<UnitSystem> units) {
    const std::string packageFile = catalogue.path(outFile);
    // The name for standard input stays as it is; joined to the folder it would become the path of
    // a file.
    const std::string casesPath = casesFile == StandardInputName ? casesFile : catalogue.path(casesFile);
    if (const auto role = ui::protectedRole(packageFile, casesPath, "the cases file", catalogue)) {
        cli::printMessage(std::cerr, packageFile + ": is " + *role + "; the package is not written over it",
                          WindowProgram);
        return 2;
    }
    ui::SheetModule* module = loadSheetModuleOrSay();
    if (!module) return 1;
    const ui::SheetDetails details = commandLineDetails(given, units);
    try {
        InputFile standardInput = InputFile::standardInput();
        const ui::PackageOutcome outcome =
            ui::writeCalculationPackage(*module, catalogue, casesPath, ui::desktop::fileNameText(casesFile),
                                        standardInput.fetch(), ui::systemDecimalSeparator(), details, packageFile);
        if (!outcome.written) {
            cli::printMessage(std::cerr, outcome.error, WindowProgram);
            return 1;
        }
        // Reached only with the package written, so these messages are about single cases and not
        // about the file.
        for (const std::string& failure : outcome.failures)
            cli::printMessage(std::cerr, shownFileName(casesPath) + ": " + failure, WindowProgram);
        // One failed case among many is enough for status 1.
        return outcome.notCalculated > 0 ? 1 : 0;
    } catch (const RunTimeError& e) {
        return cli::printRunTimeError(e, std::cerr, WindowProgram);
    } catch (const CsvError& e) {
        cli::printMessage(std::cerr, shownFileName(casesPath) + ":" + std::to_string(e.line()) + ": " + e.what(),
                          WindowProgram);
        return 2;
    }
}

} // namespace tavrin::app
