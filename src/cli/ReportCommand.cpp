// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportCommand.h"

#include <optional>
#include <ostream>
#include <sstream>

#include "calculation/Calculation.h"
#include "calculation/ReportText.h"
#include "calculation/Verdict.h"
#include "cli/BatchMode.h"
#include "cli/CommandLine.h"
#include "cli/EntriesInput.h"
#include "cli/ExplainMode.h"
#include "cli/ListModes.h"
#include "cli/StreamSink.h"
#include "cli/TableMode.h"
#include "cli/Terminal.h"
#include "data/UnitSystem.h"
#include "data/VarConst.h"
#include "data/VersionText.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"

namespace tavrin::cli {

namespace {

// The --help text, in the layout that help2man reads into the manual page.
std::string helpText() {
    // The fixed text comes in three pieces around two lists built from Entries, so a changed entry
    // shows in the help by itself. The word "eleven" is written out in the pieces and has to be
    // kept in step by hand.
    std::string text = "Usage: tavrin-report [OPTION]... [ENTRIES]\n"
                       "  or:  tavrin-report --batch=CASES [OPTION]...\n"
                       "  or:  tavrin-report --sizes=MATERIAL | --walls=SIZE | --grades\n"
                       "Check a cantilever pipe as the Tavrin window's \"Calculate\" does, without the window,\n"
                       "in the folder that holds \"PipeData 01.dbs\" and \"SSMaterialData 01.dbs\".\n"
                       "\n"
                       "Modes (one at most; without one, the 27-line report of the entries):\n"
                       "      --table             every size and wall of the material's lists as CSV,\n"
                       "                            one row per size and wall with the entries\n"
                       "      --explain           the report, then every step of the calculation\n"
                       "                            with its numbers\n"
                       "      --batch=CASES       one CSV row of results per case of the CSV file\n"
                       "                            CASES (- reads standard input)\n"
                       "      --sizes=MATERIAL    the items of the size box for MATERIAL\n"
                       "      --walls=SIZE        the items of the wall box for SIZE\n"
                       "      --grades            the items of the grade box\n"
                       "\n"
                       "Options:\n"
                       "  -C, --directory=DIR     work in the folder DIR: read the data files there,\n"
                       "                            and ENTRIES and CASES when named relative to it\n"
                       "      --units=UNITS       with --table and --batch: the results in 'metric' units\n"
                       "                            (the report's, the default) or in 'us' customary\n"
                       "                            units (in, ft, lb, lbf, ft-lbf, psi); the column\n"
                       "                            names carry the unit (bending_stress_psi)\n"
                       "      --color[=WHEN]      colour over-stressed lines of the report and the table\n"
                       "                            red; WHEN is 'always' (the default of --color),\n"
                       "                            'never' or 'auto' (without --color: on a terminal,\n"
                       "                            unless NO_COLOR is set or TERM is dumb)\n"
                       "  -h, --help              display this help and exit\n"
                       "      --version           output version information and exit\n"
                       "\n"
                       "ENTRIES is a file of the eleven entry texts, one a line, in this order (default\n"
                       "TVR01.ini; - reads standard input):\n";
    for (const Entry& entry : Entries) {
        const std::string line = std::to_string(entry.settingsLine);
        // Right-aligns the line number in four columns: "7" gets three spaces before it, "12" gets
        // two. The subtraction is unsigned, so a number must not have more than four digits.
        text += std::string(4 - line.size(), ' ') + line + "  " + std::string(entry.meaning);
        if (!entry.unit.empty()) text += ", " + std::string(entry.unit);
        text += '\n';
    }
    text += "\n"
            "CASES is a CSV file (RFC 4180) with a header row naming its columns, in any order:\n"
            "the eleven entries\n";
    std::string columns;
    // Joins the names with ", ". The space in each joint is the place where the loop below may
    // break a line.
    for (const Entry& entry : Entries) columns += (columns.empty() ? "" : ", ") + entryColumn(entry);
    // The column names, wrapped at 80 columns after an indent of two.
    std::size_t start = 0;
    while (start < columns.size()) {
        std::size_t end = columns.size();
        // Takes the last space at or before start + 78, so a piece has at most 78 characters and
        // fills 80 columns with its indent. This relies on a space lying within that stretch:
        // without one, `start` would not move forward.
        if (end - start > 78) end = columns.rfind(' ', start + 78);
        text += "  " + columns.substr(start, end - start) + "\n";
        // Steps over the space at the break, so the next line begins with a name. After the last
        // piece `start` is one past the size, which ends the loop.
        start = end + 1;
    }
    text += "and optionally case, a name that the results carry. The results have the\n"
            "columns of --table, after case when there is one.\n"
            "\n"
            "Numbers are read with the decimal separator of the locale (LC_NUMERIC); the CSV\n"
            "output writes them with \".\".\n"
            "\n"
            "Exit status:\n"
            " 0  if the output was printed (with --batch: every case calculated),\n"
            " 1  if a message ended the operation (with --batch: a case failed),\n"
            " 2  for a usage error (with --batch: a malformed CASES file).\n";
    return text;
}

// Auto stands both for --color=auto and for no --color at all; the two are not told apart.
enum class Colour { Auto, Always, Never };

// What the arguments ask for. The defaults describe a run without arguments: the report of the
// default entries file in the working folder.
struct Options {
    Colour colour = Colour::Auto;
    std::string directory = "."; // the folder of the data files, the settings file and relative names
    // Replaced by the ENTRIES operand when one is given. StandardInputName in its place selects
    // standard input.
    std::string entriesFile = SettingsFileName;
    // Report has no option of its own: it is what remains when no mode option is given.
    enum class Mode { Report, Table, Explain, Batch, Sizes, Walls, Grades, Help, Version } mode = Mode::Report;
    std::string modeArgument;        // the material, size or cases file of its mode
    // Left empty when the option is not given, so that parseOptions can refuse even --units=metric
    // outside the two modes that use it. Those modes then fall back on metric.
    std::optional<UnitSystem> units; // --units, for the table and the batch
};

// Links each row of OptionSpecs to the branch that handles it in parseOptions or modeOf. The
// numbers start at FirstOptionId and have no order that matters.
enum OptionId {
    ColorOption = FirstOptionId,
    DirectoryOption,
    TableOption,
    ExplainOption,
    BatchOption,
    SizesOption,
    WallsOption,
    GradesOption,
    HelpOption,
    VersionOption,
    UnitsOption
};

// The value kind of each row is relied on further down: parseOptions reads the values of
// "directory" and "units" without testing for one, so these two have to stay Required. The last
// field, where there is one, is the short form of the option.
const std::vector<OptionSpec> OptionSpecs = {
    {"color", OptionSpec::Value::Optional, ColorOption},
    {"table", OptionSpec::Value::None, TableOption},
    {"explain", OptionSpec::Value::None, ExplainOption},
    {"batch", OptionSpec::Value::Required, BatchOption},
    {"sizes", OptionSpec::Value::Required, SizesOption},
    {"walls", OptionSpec::Value::Required, WallsOption},
    {"grades", OptionSpec::Value::None, GradesOption},
    {"units", OptionSpec::Value::Required, UnitsOption},
    {"help", OptionSpec::Value::None, HelpOption, 'h'},
    {"version", OptionSpec::Value::None, VersionOption},
    {"directory", OptionSpec::Value::Required, DirectoryOption, 'C'},
};

// Expects only ids that choose a mode; parseOptions handles color, directory and units before it
// calls this. VersionOption has no case of its own and takes the default, so a new mode option
// without a case here would act as --version.
Options::Mode modeOf(int id) {
    switch (id) {
    case TableOption:
        return Options::Mode::Table;
    case ExplainOption:
        return Options::Mode::Explain;
    case BatchOption:
        return Options::Mode::Batch;
    case SizesOption:
        return Options::Mode::Sizes;
    case WallsOption:
        return Options::Mode::Walls;
    case GradesOption:
        return Options::Mode::Grades;
    case HelpOption:
        return Options::Mode::Help;
    default:
        return Options::Mode::Version;
    }
}

// Reads the arguments into `options`. Throws UsageError.
Options parseOptions(const std::vector<std::string>& args) {
    const ParsedArguments parsed = parseArguments(args, OptionSpecs);
    Options options;
    std::string modeName;
    // Options are taken in the order given. A repeated --color, --directory or --units replaces
    // the earlier one, so "--color=never --color=always" ends as Always, while a second mode is an
    // error.
    for (const GivenOption& given : parsed.options) {
        if (given.id == ColorOption) {
            // A bare --color has no value and counts as "always".
            const std::string when = given.value.value_or("always");
            if (when == "auto")
                options.colour = Colour::Auto;
            else if (when == "always")
                options.colour = Colour::Always;
            else if (when == "never")
                options.colour = Colour::Never;
            else
                throw UsageError("invalid argument '" + when + "' for '--color'");
            continue;
        }
        if (given.id == DirectoryOption) {
            options.directory = *given.value;
            continue;
        }
        if (given.id == UnitsOption) {
            // An unknown name gives an empty result, which is turned into a usage error at once;
            // it would otherwise look as if the option had not been given.
            options.units = unitSystemNamed(*given.value);
            if (!options.units) throw UsageError("invalid argument '" + *given.value + "' for '--units'");
            continue;
        }
        const Options::Mode mode = modeOf(given.id);
        // --help and --version win over everything else given with them.
        if (mode == Options::Mode::Help || mode == Options::Mode::Version) {
            // Returning from inside the loop skips the clash check and the checks of --units and
            // the operands below, so "--table --help extra" still gives the help.
            options.mode = mode;
            return options;
        }
        // A name already stored means that a mode came earlier. The test does not compare the two,
        // so "--table --table" is refused as well.
        if (!modeName.empty())
            throw UsageError("'--" + modeName + "' and '--" + given.name + "' cannot be given together");
        modeName = given.name;
        options.mode = mode;
        // Modes without a value store an empty text here.
        options.modeArgument = given.value.value_or("");
    }
    const bool takesEntries = options.mode == Options::Mode::Report || options.mode == Options::Mode::Table ||
                              options.mode == Options::Mode::Explain;
    // Checked after the loop, when the mode is final, so --units may stand before or after the
    // mode it belongs to.
    if (options.units && options.mode != Options::Mode::Table && options.mode != Options::Mode::Batch)
        throw UsageError("'--units' is for --table and --batch");
    const std::size_t allowed = takesEntries ? 1 : 0;
    // `allowed` is both the limit and the index of the first operand beyond it. With --table and
    // the operands a and b it is 1 and the message names b; with --grades and a it is 0 and names
    // a.
    if (parsed.operands.size() > allowed) throw UsageError("extra operand '" + parsed.operands[allowed] + "'");
    if (!parsed.operands.empty()) options.entriesFile = parsed.operands.front();
    return options;
}

void printReport(const CalculationResult& result, bool colour, std::ostream& out) {
    const std::vector<std::string> lines = reportLines(result);
    // The position of a line in the report decides whether it can be red, so the lines have to be
    // passed with the index that reportLines gave them.
    for (std::size_t i = 0; i < lines.size(); ++i)
        printLine(out, lines[i], colour && isRedReportLine(i, result.overStress));
}

// The report, or with `steps` the report followed by the worked calculation; on a failure the
// steps that ran before it, then the message.
int runReport(const Catalogue& catalogue, const EntryTexts& entries, char separator, bool colour, WorkedSteps* steps,
              std::ostream& out, std::ostream& err) {
    // Messages shown during the calculation go to the error stream, which keeps `out` for the
    // report.
    StreamSink messages(err);
    try {
        ProgramState state;
        // Set before Calculate, which receives the entries as texts and the state along with them.
        state.decimalSeparator = separator;
        const auto result = Calculate(state, catalogue, entries, gradeBoxEnabled(entries.Material), messages, steps);
        // An empty result ends the run without a report and without an exception; no message is
        // added here.
        if (!result) return 1;
        printReport(*result, colour, out);
        if (steps) {
            out << '\n';
            // A finished calculation hands over its steps in the result. The handler below has no
            // result to look at, so it prints from the caller's object instead.
            printWorkedSteps(result->steps, separator, out);
        }
        return 0;
    } catch (const RunTimeError& e) {
        if (steps) printWorkedSteps(*steps, separator, out); // the steps that ran before the failure
        return printRunTimeError(e, err);
    }
}

} // namespace

// Runs in two stages. The switch finishes the modes that need no entries, so a missing or
// unreadable entries file cannot disturb --help, the lists or --batch. The report, --table and
// --explain leave the switch and share the reading of the entries and the choice of colour.
int runReportCommand(const std::vector<std::string>& args, const ByteFetch& standardInput, std::ostream& out,
                     std::ostream& err, bool autoColour, char decimalSeparator) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        return printUsageError(ReportProgram, e.what(), err);
    }
    // The one folder every file of the run is read from, as the options name it.
    const Catalogue catalogue(options.directory);
    switch (options.mode) {
    case Options::Mode::Help:
        out << helpText();
        return 0;
    case Options::Mode::Version:
        out << versionText(ReportProgram);
        return 0;
    case Options::Mode::Sizes:
        return runSizesMode(catalogue, options.modeArgument, out, err);
    case Options::Mode::Walls:
        return runWallsMode(catalogue, options.modeArgument, decimalSeparator, out, err);
    case Options::Mode::Grades:
        return runGradesMode(catalogue, out, err);
    case Options::Mode::Batch:
        // The name for standard input must not go through catalogue.path: with -C DIR it would
        // become a file name inside DIR and no longer be recognised.
        return runBatchMode(catalogue,
                            options.modeArgument == StandardInputName ? options.modeArgument
                                                                      : catalogue.path(options.modeArgument),
                            decimalSeparator, standardInput, out, err, options.units.value_or(UnitSystem::Metric));
    // Report, Table and Explain go on below, where the entries are read.
    default:
        break;
    }

    EntryTexts entries;
    try {
        // The name for standard input is again kept out of catalogue.path, for the same reason as
        // with --batch.
        entries = readEntries(options.entriesFile == StandardInputName ? options.entriesFile
                                                                       : catalogue.path(options.entriesFile),
                              standardInput);
    } catch (const RunTimeError& e) {
        return printRunTimeError(e, err);
    }
    // Always colours whatever the terminal is, and Never makes both sides false. Only Auto looks
    // at `autoColour`.
    const bool colour = options.colour == Colour::Always || (options.colour == Colour::Auto && autoColour);
    if (options.mode == Options::Mode::Table)
        return runTableMode(catalogue, entries, decimalSeparator, out, err, colour,
                            options.units.value_or(UnitSystem::Metric));
    WorkedSteps steps;
    // The null pointer is what tells runReport to leave out the steps. The object itself lives
    // here, outside the try block of runReport, so steps recorded before a failure can still be
    // printed.
    WorkedSteps* worked = options.mode == Options::Mode::Explain ? &steps : nullptr;
    return runReport(catalogue, entries, decimalSeparator, colour, worked, out, err);
}

} // namespace tavrin::cli
