// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SheetCommand.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include <QCommandLineParser>

#include "runtime/InputFile.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"
#include "ui/CalculationSnapshot.h"
#include "ui/SheetModule.h"
#include "ui/TForm1.h"

namespace {

// Makes a calculation sheet from the command line and ends in an exit status instead of a window.
// sheetRequested looks at the raw arguments, while runSheetOption parses the application's list
// and checks it. writeSheet then reads the entries, makes a snapshot and hands it to the sheet
// module, with problems told on standard error.
const char SheetOption[] = "--sheet";
const char Usage[] = "usage: tavrin --sheet OUT.pdf [ENTRIES]\n"
                     "  writes the calculation sheet of the entries as a PDF file, without a window\n"
                     "Runs in the folder that holds \"PipeData 01.dbs\" and \"SSMaterialData 01.dbs\".\n"
                     "ENTRIES: the eleven entry texts, one a line, as tavrin-report reads them (default TVR01.ini; - "
                     "reads standard input)\n";

// The program's own messages on standard error, one a line.
class ErrorStreamSink : public tavrin::MessageSink {
public:
    void showMessage(const std::string& text) override { std::cerr << "tavrin: " << text << '\n'; }
};

// The result is the exit status itself, so a check can end the command with one return.
int usageError(const QString& what) {
    std::cerr << "tavrin: " << what.toLocal8Bit().constData() << '\n' << Usage;
    return 2;
}

int writeSheet(const QString& outFile, const std::string& entriesFile) {
    ErrorStreamSink messages;
    try {
        tavrin::InputFile standardInput = tavrin::InputFile::standardInput();
        const tavrin::EntryTexts entries = tavrin::readEntriesOperand(entriesFile, standardInput.fetch());
        tavrin::ProgramState state;
        state.decimalSeparator = tavrin::ui::systemDecimalSeparator(); // the window's, as the sheet is the window's
        // There is no grade box to ask here, so its state is worked out from the material entry by
        // the same rule the window applies to its box.
        const auto snapshot =
            tavrin::ui::makeCalculationSnapshot(state, entries, tavrin::gradeBoxEnabled(entries.Material), messages);
        if (!snapshot) return 1;
        QString error;
        tavrin::ui::SheetModule* module = tavrin::ui::sheetModule(&error);
        // The null test comes first, so the module is called only when it was loaded; both steps
        // leave their reason in the same string.
        if (!module || !module->writePdf(*snapshot, outFile, &error)) {
            std::cerr << "tavrin: " << error.toLocal8Bit().constData() << '\n';
            return 1;
        }
        return 0;
    } catch (const tavrin::RunTimeError& e) {
        // As tavrin-report says it: the program, the file a file error is about, the message.
        const std::string text = tavrin::commandLineText(e);
        std::cerr << "tavrin: ";
        std::cerr.write(text.data(), static_cast<std::streamsize>(text.size())) << '\n';
        return 1;
    }
}

} // namespace

bool sheetRequested(int argc, char** argv) {
    // Index 0 is the program's own name. The 8 is the length of "--sheet=", so "--sheet=a.pdf"
    // counts and "--sheets" does not.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], SheetOption) == 0 || std::strncmp(argv[i], "--sheet=", 8) == 0) return true;
    return false;
}

std::optional<int> runSheetOption(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption sheet(QStringLiteral("sheet"), QStringLiteral("Writes the calculation sheet as PDF."),
                                   QStringLiteral("OUT.pdf"));
    parser.addOption(sheet);
    parser.addPositionalArgument(QStringLiteral("ENTRIES"), QStringLiteral("The entries file (default TVR01.ini)."));
    // parse() hands a failure back instead of ending the program. The result waits until a sheet
    // is known to be wanted, as a window start may carry arguments this parser does not know.
    const bool parsed = parser.parse(arguments);
    const QStringList given = arguments.mid(1);
    // Tests the text, not the parser's findings: a bare "--sheet" with no file fails to parse, yet
    // must end in a usage error and not open the window.
    if (std::none_of(given.begin(), given.end(), [](const QString& a) {
            return a == QLatin1String(SheetOption) || a.startsWith(QLatin1String(SheetOption) + QLatin1Char('='));
        }))
        return std::nullopt;
    if (!parsed) return usageError(parser.errorText());
    const QStringList entries = parser.positionalArguments();
    if (entries.size() > 1) return usageError(QStringLiteral("unexpected argument '%1'").arg(entries.at(1)));
    // Given twice, the option has two values; "--sheet=" has one empty value; after a "--" it is a
    // positional argument and has none. Each is refused.
    if (parser.values(sheet).size() != 1 || parser.value(sheet).isEmpty())
        return usageError(QStringLiteral("--sheet takes one output file"));
    const std::string entriesFile =
        entries.isEmpty() ? tavrin::SettingsFileName : std::string(entries.first().toLocal8Bit().constData());
    return writeSheet(parser.value(sheet), entriesFile);
}
