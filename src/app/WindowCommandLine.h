// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's command line, the one place that knows its options: --help, --version,
// -C/--directory, --user-folder, --sheet, --package, the title-block fields (--project, --calculation,
// --revision, --prepared-by, --checked-by, --date) and the units of the figures (--units).
//
// The arguments are the bytes the system gave, each byte one character (Latin-1), so that a file
// name that is no valid text in the user's encoding reaches the file system as it was typed;
// the title-block texts are decoded from the user's encoding (argumentsOf below; UTF-8 on Windows).
//
// The application object takes Qt's own options (-platform, -style, ...) out of the arguments,
// so they are read twice: before it exists, for what has to be decided without it (--help and
// --version need no display; the sheet needs none either and runs on the offscreen platform),
// and after, strictly.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "data/UnitSystem.h"
#include "ui/SheetModule.h"

namespace tavrin::app {

inline constexpr char WindowProgram[] = "tavrin";

struct WindowCommand {
    enum class Action { Window, Sheet, Package, Help, Version, UsageError };
    Action action = Action::Window;
    // Help and Version: the text to print. UsageError: the message, for after "tavrin: ".
    QString text;
    // -C DIR, each in the order given: the program runs in the last one, every later one taken
    // relative to the one before, as make -C does. File names as bytes.
    std::vector<std::string> directories;
    // --user-folder: run in the per-user folder (UserFolder.h), before any -C.
    bool userFolder = false;
    // Sheet: OUT.pdf and ENTRIES (TVR01.ini when not given), as bytes.
    std::string sheetFile;
    std::string entriesFile;
    // Package: OUT.pdf and CASES, as bytes.
    std::string packageFile;
    std::string casesFile;
    // Sheet and Package: the title-block fields given as options, each with its text.
    std::vector<std::pair<QString ui::SheetDetails::*, QString>> sheetDetails;
    // Sheet and Package: --units, when given (else the remembered Sheet Details' units).
    std::optional<UnitSystem> units;
};

// The words of a command line, each byte one character, as the readers below take them
// (the platform's programArguments: argv's bytes on Linux, the wide command line as UTF-8 on
// Windows).
QStringList argumentsOf(int argc, char* argv[]);

// Before the application object: Help or Version when asked for, else Sheet when the sheet is
// asked for, else Package when the package is, else Window. Nothing is refused here: Qt's
// options are still among the arguments.
WindowCommand readCommandLineEarly(const QStringList& arguments);

// After the application object has taken its options out: the whole command line. An unknown
// option, a missing or extra operand is a UsageError.
WindowCommand readCommandLine(const QStringList& arguments);

// Prints a usage error on standard error as the command line words it (with the sheet's or the
// package's usage when one of them was asked for); returns the exit status 2.
int printUsageError(const QStringList& arguments, const QString& message);

} // namespace tavrin::app
