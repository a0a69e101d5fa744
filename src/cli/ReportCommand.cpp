// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ReportCommand.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "calculation/Calculation.h"
#include "cli/ExplainMode.h"
#include "cli/ListModes.h"
#include "cli/StreamSink.h"
#include "cli/TableMode.h"
#include "cli/Terminal.h"
#include "data/VarConst.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"

namespace tavrin::cli {

namespace {

// The usage text, with the entries of the ENTRIES file in their order.
std::string usage() {
    std::string text = "usage: tavrin-report [--color=auto|always|never] [--table | --explain] [ENTRIES]\n"
                       "       tavrin-report --sizes MATERIAL | --walls SIZE | --grades\n"
                       "  (default)  the 27-line report that \"Calculate\" writes\n"
                       "  --table    every size and wall of the material's lists as CSV rows\n"
                       "  --explain  the report, then every step of the calculation with its numbers\n"
                       "Runs in the folder that holds \"PipeData 01.dbs\" and \"SSMaterialData 01.dbs\".\n"
                       "ENTRIES: the eleven entry texts, one a line, in this order (default TVR01.ini; - reads "
                       "standard input):\n";
    for (const Entry& entry : Entries) {
        const std::string line = std::to_string(entry.settingsLine);
        text += std::string(4 - line.size(), ' ') + line + "  " + std::string(entry.meaning);
        if (!entry.unit.empty()) text += ", " + std::string(entry.unit);
        text += '\n';
    }
    return text;
}

enum class Colour { Auto, Always, Never };

struct Options {
    Colour colour = Colour::Auto;
    std::string entriesFile = SettingsFileName;
    enum class Mode { Report, Table, Explain, Sizes, Walls, Grades } mode = Mode::Report;
    std::string listArgument;
};

// Parses the arguments; returns false (after printing the usage) on a usage error.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::ostream& err) {
    bool haveEntries = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--color=auto") options.colour = Colour::Auto;
        else if (a == "--color=always") options.colour = Colour::Always;
        else if (a == "--color=never") options.colour = Colour::Never;
        else if ((a == "--sizes" || a == "--walls") && i + 1 < args.size() && options.mode == Options::Mode::Report) {
            options.mode = a == "--sizes" ? Options::Mode::Sizes : Options::Mode::Walls;
            options.listArgument = args[++i];
        } else if (a == "--grades" && options.mode == Options::Mode::Report) {
            options.mode = Options::Mode::Grades;
        } else if (a == "--table" && options.mode == Options::Mode::Report) {
            options.mode = Options::Mode::Table;
        } else if (a == "--explain" && options.mode == Options::Mode::Report) {
            options.mode = Options::Mode::Explain;
        } else if ((a.empty() || a[0] != '-' || a == "-") && !haveEntries) {
            options.entriesFile = a;
            haveEntries = true;
        } else {
            err << "tavrin-report: unexpected argument '" << a << "'\n" << usage();
            return false;
        }
    }
    const bool takesEntries = options.mode == Options::Mode::Report || options.mode == Options::Mode::Table ||
                              options.mode == Options::Mode::Explain;
    if (!takesEntries && haveEntries) {
        err << "tavrin-report: the list modes take no ENTRIES\n" << usage();
        return false;
    }
    return true;
}

void printReport(const Report& report, bool colour, std::ostream& out) {
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        const bool red =
            colour && report.overStress && (i == Report::FirstOverStressLine || i == Report::LastOverStressLine);
        printLine(out, report.lines[i], red);
    }
}

// The report, or with `steps` the report followed by the worked calculation; on a failure the
// steps that ran before it, then the message.
int runReport(const EntryTexts& entries, char separator, bool colour, WorkedSteps* steps, std::ostream& out,
              std::ostream& err) {
    StreamSink messages(err);
    try {
        ProgramState state;
        state.decimalSeparator = separator;
        auto report = Calculate(state, entries, gradeBoxEnabled(entries.Material), messages, steps);
        if (!report) return 1;
        printReport(*report, colour, out);
        if (steps) {
            out << '\n';
            printWorkedSteps(*steps, separator, out);
        }
        return 0;
    } catch (const RunTimeError& e) {
        if (steps) printWorkedSteps(*steps, separator, out); // the steps that ran before the failure
        return printRunTimeError(e, err);
    }
}

} // namespace

int runReportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                     bool stdoutIsTerminal, char decimalSeparator) {
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out << usage();
            return 0;
        }
    }
    Options options;
    if (!parseOptions(args, options, err)) return 2;
    switch (options.mode) {
    case Options::Mode::Sizes: return runSizesMode(options.listArgument, out, err);
    case Options::Mode::Walls: return runWallsMode(options.listArgument, decimalSeparator, out, err);
    case Options::Mode::Grades: return runGradesMode(out, err);
    default: break;
    }

    EntryTexts entries;
    try {
        if (options.entriesFile == "-")
            entries = parseSettingsText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        else
            loadSettingsFile(options.entriesFile, entries);
    } catch (const RunTimeError& e) {
        return printRunTimeError(e, err);
    }
    const bool colour = options.colour == Colour::Always || (options.colour == Colour::Auto && stdoutIsTerminal);
    if (options.mode == Options::Mode::Table) return runTableMode(entries, decimalSeparator, out, err, colour);
    WorkedSteps steps;
    WorkedSteps* worked = options.mode == Options::Mode::Explain ? &steps : nullptr;
    return runReport(entries, decimalSeparator, colour, worked, out, err);
}

} // namespace tavrin::cli
