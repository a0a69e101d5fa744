// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowCommandLine.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "cli/CommandLine.h"
#include "cli/Terminal.h"
#include "data/VarConst.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::app {

namespace {

// Turns the words of the command line into a WindowCommand, in two passes. readCommandLineEarly
// only picks the action and puts up with options it does not know; readCommandLine parses
// strictly, takes the action from the early pass and then fills in the folders, files, title-block
// fields and units. A mistake comes back as a command with the action UsageError, and
// printUsageError is what prints it. Each pass builds its own Options, the table that also gives
// the help text.
const QString SheetOption = QStringLiteral("sheet");
const QString PackageOption = QStringLiteral("package");

// Printed by printUsageError after the message. The text of --help is built from Options instead,
// so a changed option has to be changed there, here and in PackageUsage.
const char SheetUsage[] =
    "usage: tavrin --sheet OUT.pdf [OPTION...] [ENTRIES]\n"
    "  writes the calculation sheet of the entries as a PDF file, without a window\n"
    "The title block: --project TEXT, --calculation TEXT (calculation or line number),\n"
    "  --revision TEXT, --prepared-by NAME, --checked-by NAME, --date TEXT; a field not given\n"
    "  is the one last filled in the window's Sheet Details (blank when there is none).\n"
    "--units=metric|us: the figures in the report's units or in US customary units (default:\n"
    "  those of the window's Sheet Details).\n"
    "Runs in the folder that holds \"PipeData 01.dbs\" and \"SSMaterialData 01.dbs\".\n"
    "ENTRIES: the eleven entry texts, one a line, as tavrin-report reads them (default TVR01.ini; - "
    "reads standard input)\n";

const char PackageUsage[] =
    "usage: tavrin --package OUT.pdf [OPTION...] CASES\n"
    "  writes the calculation package of every case of CASES as one PDF file, without a window:\n"
    "  a cover with the verdict, a summary of every case, then each case's calculation sheet\n"
    "The title block: as for --sheet (--project, --calculation, --revision, --prepared-by,\n"
    "  --checked-by, --date).\n"
    "--units=metric|us: the summary's and the sheets' figures in the report's units or in US\n"
    "  customary units (default: those of the window's Sheet Details).\n"
    "Runs in the folder that holds \"PipeData 01.dbs\" and \"SSMaterialData 01.dbs\".\n"
    "CASES: a CSV file of cases, as tavrin-report --batch reads it (- reads standard input)\n";

// Every option of the window, so that --help lists them all.
struct Options {
    // Holds the words read; the option members below only describe what may be given and serve as
    // keys to ask it with. The parser answers isSet and value only after parse has run.
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Display this help and exit.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Output version information and exit.")};
    QCommandLineOption directory{{QStringLiteral("C"), QStringLiteral("directory")},
                                 QStringLiteral("Run in DIR: read the catalogue there and keep the entries in its "
                                                "TVR01.ini (a relative ENTRIES or OUT.pdf is taken from DIR too)."),
                                 QStringLiteral("DIR")};
    QCommandLineOption userFolder{
        QStringLiteral("user-folder"),
        QStringLiteral("Run in the per-user folder ($XDG_DATA_HOME/tavrin, ~/.local/share/tavrin by default), "
                       "made on first use and given the sample catalogue files it lacks, as the desktop menu "
                       "starts Tavrin (a -C DIR is then taken from there).")};
    QCommandLineOption sheet{
        SheetOption,
        QStringLiteral("Write the calculation sheet of the entries in ENTRIES (default TVR01.ini, - "
                       "for standard input) as the PDF file OUT.pdf, without a window."),
        QStringLiteral("OUT.pdf")};
    QCommandLineOption package{
        PackageOption,
        QStringLiteral("Write the calculation package of every case of the CSV file CASES (as tavrin-report "
                       "--batch reads it; - for standard input) as the PDF file OUT.pdf, without a window: a cover "
                       "with the verdict, a summary of every case, then each case's calculation sheet."),
        QStringLiteral("OUT.pdf")};
    // The sheet's title block, each field an option of its own.
    struct DetailOption {
        QCommandLineOption option;
        QString ui::SheetDetails::*field;
    };
    // Ties each option to the member of SheetDetails that it fills. Adding the options, refusing a
    // repeated one and refusing one without --sheet or --package all loop over this table, so a
    // new text field needs one entry here and its line in the usage texts.
    const std::vector<DetailOption> details{
        {{QStringLiteral("project"), QStringLiteral("With --sheet or --package: the project, for the title block."),
          QStringLiteral("TEXT")},
         &ui::SheetDetails::project},
        {{QStringLiteral("calculation"), QStringLiteral("With --sheet or --package: the calculation or line number."),
          QStringLiteral("TEXT")},
         &ui::SheetDetails::calculation},
        {{QStringLiteral("revision"), QStringLiteral("With --sheet or --package: the revision."),
          QStringLiteral("TEXT")},
         &ui::SheetDetails::revision},
        {{QStringLiteral("prepared-by"), QStringLiteral("With --sheet or --package: who prepared the calculation."),
          QStringLiteral("NAME")},
         &ui::SheetDetails::preparedBy},
        {{QStringLiteral("checked-by"), QStringLiteral("With --sheet or --package: who checked it."),
          QStringLiteral("NAME")},
         &ui::SheetDetails::checkedBy},
        {{QStringLiteral("date"),
          QStringLiteral("With --sheet or --package: the date (a field not given is the one last "
                         "filled in the window's Sheet Details)."),
          QStringLiteral("TEXT")},
         &ui::SheetDetails::date},
    };
    // Kept out of the table above because its value names a unit system and is not a text to store
    // as given.
    QCommandLineOption units{QStringLiteral("units"),
                             QStringLiteral("With --sheet or --package: the figures in 'metric' units (the "
                                            "report's) or in 'us' customary units (in, ft, lb, lbf, ft-lbf, psi); "
                                            "the entries are shown as typed as well. Default: the units of the "
                                            "window's Sheet Details."),
                             QStringLiteral("UNITS")};

    Options() {
        parser.setApplicationDescription(
            QStringLiteral("Check a straight pipe fixed at one end and free at the other, in a window.\n"
                           "The folder it is started in (or DIR, with -C) holds the catalogue\n"
                           "(\"PipeData 01.dbs\" and \"SSMaterialData 01.dbs\") and keeps the entries in\n"
                           "TVR01.ini. Started without -C in a folder that holds neither file, the window\n"
                           "runs in the per-user folder (see --user-folder), as from the desktop menu.\n"
                           "Numbers are read and written with the user's decimal separator: the locale's\n"
                           "(LC_NUMERIC) on Linux, the regional settings' on Windows.\n"
                           "Without a display, tavrin-report does the same calculation."));
        // A word after one dash is one option, as Qt's own are (-style, -stylesheet=FILE,
        // -reverse): never a run of one-letter options, which would read "-stylesheet" as
        // -s -t -y -l -e -s -h ..., the help among them.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, directory, userFolder, sheet, package});
        for (const DetailOption& detail : details) parser.addOption(detail.option);
        parser.addOption(units);
        parser.addPositionalArgument(
            QStringLiteral("ENTRIES | CASES"),
            QStringLiteral("With --sheet: ENTRIES, the file of the eleven entry texts, one a line (default "
                           "TVR01.ini; - reads standard input). With --package: CASES, the CSV file of the cases, "
                           "a header row naming the columns and one case a row, as tavrin-report --batch reads it "
                           "(- reads standard input)."),
            QStringLiteral("[ENTRIES | CASES]"));
    }

    QString helpText() const {
        // "Usage: " is seven characters long, so the program's name starts at index 7 and runs to
        // the next space. In "Usage: ./tavrin [options]" that space is at 15, and the eight
        // characters between are replaced. A text that starts otherwise, such as a translated one,
        // is left as it is.
        QString text = parser.helpText();
        // The usage line names the program as it is called, not by the path it was started by.
        const int end = static_cast<int>(text.indexOf(QLatin1Char(' '), 7));
        if (text.startsWith(QLatin1String("Usage: ")) && end > 0)
            text.replace(7, end - 7, QLatin1String(WindowProgram));
        return text;
    }
};

// Whether the arguments ask for `option` ("--sheet" or "--sheet=OUT.pdf", the same for
// "--package") before a "--". Read from the words themselves, so that the answer does not depend
// on the rest parsing.
bool asksFor(const QStringList& arguments, const QString& option) {
    // The name has to match whole or be followed by "=": "--sheet=a.pdf" asks for the sheet,
    // "--sheets" does not.
    const QString name = QStringLiteral("--") + option;
    const auto end = std::find(arguments.begin(), arguments.end(), QStringLiteral("--"));
    // Skips the program's own name; the minimum keeps the start within an empty list.
    return std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()), end,
                       [&](const QString& a) { return a == name || a.startsWith(name + QLatin1Char('=')); });
}

// A word of the command line as the bytes it was (each character one byte).
std::string bytesOf(const QString& word) { return word.toLatin1().toStdString(); }

// Starts from a new command, so nothing read before the mistake goes out with it.
WindowCommand usageError(const QString& message) {
    WindowCommand command;
    command.action = WindowCommand::Action::UsageError;
    command.text = message;
    return command;
}

} // namespace

// The readers below expect words in this form. bytesOf goes through Latin-1, which has no byte for
// a character above 255, so words decoded in another way would lose characters in file names.
QStringList argumentsOf(int argc, char* argv[]) { return ui::desktop::programArguments(argc, argv); }

// May run while Qt's own options are still among the words: parse then reports an error, yet the
// options it knows are recorded and isSet answers for them. No operand or value is checked here.
WindowCommand readCommandLineEarly(const QStringList& arguments) {
    Options options;
    options.parser.parse(arguments); // errors are for later: Qt's options are still here
    WindowCommand command;
    // The order decides when several are given: help before version, and both before any writing.
    // With --sheet and --package together the sheet is chosen here, and readCommandLine refuses
    // the pair.
    if (options.parser.isSet(options.help)) {
        command.action = WindowCommand::Action::Help;
        command.text = options.helpText();
    } else if (options.parser.isSet(options.version)) {
        command.action = WindowCommand::Action::Version;
    } else if (asksFor(arguments, SheetOption)) {
        command.action = WindowCommand::Action::Sheet;
    } else if (asksFor(arguments, PackageOption)) {
        command.action = WindowCommand::Action::Package;
    }
    return command;
}

WindowCommand readCommandLine(const QStringList& arguments) {
    Options options;
    // An unknown option is an error here, so Qt's own must have been taken out of the words before
    // this call. This comes before the action is looked at, so even --help beside an unknown
    // option gives a usage error.
    if (!options.parser.parse(arguments)) return usageError(options.parser.errorText());
    WindowCommand command = readCommandLineEarly(arguments);
    // Returns before the checks below, so --help with a stray operand still gives the help.
    if (command.action == WindowCommand::Action::Help || command.action == WindowCommand::Action::Version)
        return command;
    // Each -C is kept, in the order given.
    for (const QString& folder : options.parser.values(options.directory))
        command.directories.push_back(bytesOf(folder));
    command.userFolder = options.parser.isSet(options.userFolder);
    // An empty folder name, as from -C "", is refused here and never reaches the caller as a
    // folder.
    if (std::any_of(command.directories.begin(), command.directories.end(),
                    [](const std::string& d) { return d.empty(); }))
        return usageError(QStringLiteral("-C takes a folder"));
    const QStringList operands = options.parser.positionalArguments();
    const bool sheet = command.action == WindowCommand::Action::Sheet;
    if (sheet || command.action == WindowCommand::Action::Package) {
        // Without this the action would be the sheet and --package would be dropped without a
        // word.
        if (options.parser.isSet(options.sheet) && options.parser.isSet(options.package))
            return usageError(QStringLiteral("--sheet and --package are given together"));
        const QCommandLineOption& output = sheet ? options.sheet : options.package;
        // More than one value means the option was repeated, where value() would quietly give the
        // last. None means that asksFor matched a word the parser took as another option's value,
        // as in "--project --sheet". An empty one comes from "--sheet=".
        if (options.parser.values(output).size() != 1 || options.parser.value(output).isEmpty())
            return usageError(QStringLiteral("--%1 takes one output file").arg(output.names().constFirst()));
        // Names the first operand too many: with "--sheet o.pdf a b" that is b.
        if (operands.size() > 1) return usageError(QStringLiteral("unexpected argument '%1'").arg(operands.at(1)));
        for (const auto& [option, field] : options.details) {
            if (options.parser.values(option).size() > 1)
                return usageError(QStringLiteral("--%1 given twice").arg(option.names().constFirst()));
            // Only options that were given are recorded, an empty value included, so
            // "--checked-by=" differs from leaving the option out, which keeps the remembered
            // text.
            if (options.parser.isSet(option))
                command.sheetDetails.emplace_back(field, ui::desktop::argumentText(options.parser.value(option)));
        }
        if (options.parser.values(options.units).size() > 1) return usageError(QStringLiteral("--units given twice"));
        if (options.parser.isSet(options.units)) {
            const QString name = options.parser.value(options.units);
            // An unknown name gives no unit system and is refused before any file is read or
            // written. Without --units the command's units are not touched, and commandLineDetails
            // then keeps the remembered ones.
            command.units = unitSystemNamed(name.toStdString());
            if (!command.units) return usageError(QStringLiteral("invalid argument '%1' for '--units'").arg(name));
        }
        if (sheet) {
            command.sheetFile = bytesOf(options.parser.value(output));
            // A "-" is passed on as it stands; writeSheet is what takes it for standard input.
            command.entriesFile = operands.isEmpty() ? tavrin::SettingsFileName : bytesOf(operands.first());
        } else {
            // Unlike ENTRIES, CASES has no default file to fall back on.
            if (operands.isEmpty()) return usageError(QStringLiteral("--package takes a CASES file"));
            command.packageFile = bytesOf(options.parser.value(output));
            command.casesFile = bytesOf(operands.first());
        }
    } else if (!operands.isEmpty()) {
        // The window takes no operands, so "tavrin notes.txt" is refused.
        return usageError(QStringLiteral("extra operand '") + operands.constFirst() + QLatin1Char('\''));
    } else {
        // These options would have no effect on the window, so they are refused and not ignored.
        for (const auto& detail : options.details)
            if (options.parser.isSet(detail.option))
                return usageError(
                    QStringLiteral("--%1 is for --sheet or --package").arg(detail.option.names().constFirst()));
        if (options.parser.isSet(options.units))
            return usageError(QStringLiteral("--units is for --sheet or --package"));
    }
    return command;
}

// Goes by the words themselves, since the message may come from a parse that failed. With neither
// option the general usage error of the command-line tools is printed and its status returned;
// otherwise the full usage of the one asked for follows the message, the sheet's when both were
// given.
int printUsageError(const QStringList& arguments, const QString& message) {
    const std::string text = bytesOf(message); // the words quoted in it as they were given
    const bool sheet = asksFor(arguments, SheetOption);
    if (!sheet && !asksFor(arguments, PackageOption)) return cli::printUsageError(WindowProgram, text, std::cerr);
    cli::printMessage(std::cerr, text, WindowProgram);
    std::cerr << (sheet ? SheetUsage : PackageUsage);
    return 2;
}

} // namespace tavrin::app
