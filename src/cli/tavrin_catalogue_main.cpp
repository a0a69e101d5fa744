// SPDX-License-Identifier: GPL-3.0-or-later
// tavrin-catalogue: turns the catalogue's CSV sources into the program's two data files and
// prints a data file back as CSV.

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "catalogcsv/CatalogueCsv.h"
#include "cli/CommandLine.h"
#include "data/Catalogue.h"
#include "data/VersionText.h"
#include "runtime/InputFile.h"
#include "runtime/OutOfMemory.h"
#include "runtime/PlatformSystem.h"
#include "runtime/StandardOutput.h"

namespace {

// Converts catalogue files from CSV to data files and back, under the commands build and dump.
// main sets up the streams and passes the arguments and a buffered output stream to run. There the
// options are settled first, then the command and its operand count are checked, and only after
// that is a file converted. The status that run returns goes through finishOutput at the very end,
// so that a failed write of the output can still be reported.
const char* const Program = "tavrin-catalogue";

// The --help text, in the layout that help2man reads into the manual page.
const char* const HelpText = "Usage: tavrin-catalogue build PIPES.csv GRADES.csv OUTDIR\n"
                             "  or:  tavrin-catalogue dump FILE.dbs\n"
                             "Convert the Tavrin catalogue between its CSV sources and the program's data files.\n"
                             "\n"
                             "Commands:\n"
                             "  build     read PIPES.csv and GRADES.csv and write \"PipeData 01.dbs\" and\n"
                             "            \"SSMaterialData 01.dbs\" into OUTDIR (made when missing); both are\n"
                             "            written only when every row converts, each replaced whole\n"
                             "  dump      print a data file as CSV, header first\n"
                             "\n"
                             "Options:\n"
                             "  -C, --directory=DIR  work in the folder DIR: every file named relative\n"
                             "                         to it (PIPES.csv, GRADES.csv, OUTDIR, FILE.dbs)\n"
                             "  -h, --help           display this help and exit\n"
                             "      --version        output version information and exit\n"
                             "\n"
                             "The first row of each CSV file names its columns, exactly and in this order:\n"
                             "  PIPES.csv   nps,outside_diameter,wall_thickness,unit_weight,api_designation,\n"
                             "              identification,schedule\n"
                             "  GRADES.csv  spare_text,grade_name,weight_percent\n"
                             "Number fields are written with \".\". A refused row or file is named as FILE:LINE.\n"
                             "\n"
                             "Exit status:\n"
                             " 0  if the command was done,\n"
                             " 1  if a file was refused or could not be read or written,\n"
                             " 2  for a usage error.\n";

enum OptionId { HelpOption = tavrin::cli::FirstOptionId, VersionOption, DirectoryOption };

int run(const std::vector<std::string>& args, std::ostream& out) {
    using namespace tavrin::cli;
    ParsedArguments parsed;
    try {
        // Only "directory" is Required, which is why its value is read below without a test.
        parsed = parseArguments(args, {{"help", OptionSpec::Value::None, HelpOption, 'h'},
                                       {"version", OptionSpec::Value::None, VersionOption},
                                       {"directory", OptionSpec::Value::Required, DirectoryOption, 'C'}});
    } catch (const UsageError& e) {
        return printUsageError(Program, e.what(), std::cerr);
    }
    // The folder the file operands are named relative to.
    tavrin::Catalogue folder(".");
    for (const GivenOption& option : parsed.options) {
        if (option.id == DirectoryOption) {
            // Each -C starts from a new Catalogue, so the last one counts and they do not add up:
            // "-C a -C b" works in b, not in a/b.
            folder = tavrin::Catalogue(*option.value);
            continue;
        }
        if (option.id == HelpOption) {
            out << HelpText;
            return 0;
        }
        // Neither of the other two ids matched, so this is --version.
        out << tavrin::versionText(Program);
        return 0;
    }

    const std::vector<std::string>& operands = parsed.operands;
    if (operands.empty()) return printUsageError(Program, "missing command", std::cerr);
    const std::string& command = operands[0];
    // The exact number of operands, the command word included: build and its three names make 4,
    // dump and its file make 2.
    std::size_t wanted = 0;
    if (command == "build")
        wanted = 4;
    else if (command == "dump")
        wanted = 2;
    else
        return printUsageError(Program, "unknown command '" + command + "'", std::cerr);
    // Names the last operand that was given: "build a.csv" has 2 of 4 and reports a missing
    // operand after 'a.csv'.
    if (operands.size() < wanted)
        return printUsageError(Program, "missing operand after '" + operands.back() + "'", std::cerr);
    // Operands count from 0, so operands[wanted] is the first one too many: for "dump a b" it is
    // operands[2], b.
    if (operands.size() > wanted)
        return printUsageError(Program, "extra operand '" + operands[wanted] + "'", std::cerr);

    try {
        if (command == "build") {
            tavrin::buildCatalogue(folder.path(operands[1]), folder.path(operands[2]), folder.path(operands[3]));
        } else {
            std::string note;
            // The whole CSV is made before any of it is written, so a refused file leaves the
            // output empty.
            const std::string csv = tavrin::dumpDataFile(folder.path(operands[1]), &note);
            // The note goes to standard error, so the CSV can be redirected without it.
            if (!note.empty()) std::cerr << Program << ": " << note << '\n';
            out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
        }
        return 0;
    } catch (const tavrin::CatalogueError& e) {
        std::cerr << Program << ": " << e.message() << '\n';
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is itself a std::exception, so its handler has to stand before the
        // general one.
        return tavrin::reportOutOfMemory(Program);
    } catch (const std::exception& e) {
        std::cerr << Program << ": " << e.what() << '\n';
    }
    // Reached after the two handlers that print a message and do not return.
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before anything is read from or written to the standard streams.
    tavrin::platform::prepareStandardStreams();
    tavrin::exitOnUncaughtOutOfMemory(Program);
    // Standard output through a buffer that keeps the reason of a failed write, for the message.
    tavrin::DescriptorOutputBuffer output(tavrin::platform::standardOutput());
    // The stream only points to the buffer, so `output` has to be declared first and outlive it.
    std::ostream out(&output);
    int status = 1;
    try {
        // Fetching the arguments builds strings and can run out of memory too, so it belongs
        // inside the try block.
        status = run(tavrin::platform::commandLineArguments(argc, argv), out);
    } catch (const std::bad_alloc&) {
        status = tavrin::reportOutOfMemory(Program);
    }
    return tavrin::finishOutput(Program, output, status);
}
