// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader and the catalogue build over arbitrary bytes. The input is the pipes CSV and
// the grades CSV, separated by "|||\n". Whatever the reader takes, written back and read again,
// gives the same fields; whatever the build accepts, dumped from the written data files, reads
// back to the same records. A refusal must be a CsvError or a CatalogueError naming the file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "catalogcsv/CatalogueCsv.h"
#include "runtime/Csv.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "fuzz_catalogue_csv: %s\n", what);
    std::abort();
}

void checkCsvRoundTrip(const std::string& text) {
    std::vector<tavrin::CsvRow> rows;
    try {
        rows = tavrin::parseCsv(text);
    } catch (const tavrin::CsvError& e) {
        if (e.line() == 0) fail("a CSV fault without a line");
        return;
    }
    std::string written;
    for (const tavrin::CsvRow& row : rows) written += tavrin::csvRecord(row.fields);
    const std::vector<tavrin::CsvRow> again = tavrin::parseCsv(written);
    // A record of one empty field is written as an empty line, which the reader skips.
    std::size_t k = 0;
    for (const tavrin::CsvRow& row : rows) {
        if (row.fields.size() == 1 && row.fields[0].empty()) continue;
        if (k >= again.size() || again[k].fields != row.fields) fail("written records read back differently");
        ++k;
    }
    if (k != again.size()) fail("written records read back with more rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tavrin::fuzz::inScratch;
    tavrin::fuzz::Parts parts(data, size);
    const std::string pipes(parts.next());
    const std::string grades(parts.next());
    checkCsvRoundTrip(pipes);
    checkCsvRoundTrip(grades);

    tavrin::fuzz::writeBytes("pipes.csv", pipes);
    tavrin::fuzz::writeBytes("grades.csv", grades);
    std::filesystem::remove_all(inScratch("out"));
    try {
        tavrin::buildCatalogue(inScratch("pipes.csv"), inScratch("grades.csv"), inScratch("out"));
    } catch (const tavrin::CatalogueError& e) {
        if (e.file() != inScratch("pipes.csv") && e.file() != inScratch("grades.csv"))
            fail("a refusal that names no CSV file");
        if (std::filesystem::exists(inScratch("out/PipeData 01.dbs"))) fail("a refused build wrote a data file");
        return 0;
    }
    // Accepted: the data files dump to CSV that builds the same records again.
    const std::string pipeCsv = tavrin::dumpDataFile(inScratch("out/PipeData 01.dbs"));
    const std::string gradeCsv = tavrin::dumpDataFile(inScratch("out/SSMaterialData 01.dbs"));
    if (tavrin::pipeFileBytes(tavrin::pipesFromCsv(pipeCsv, "dump")) !=
        tavrin::pipeFileBytes(tavrin::pipesFromCsv(pipes, "pipes.csv")))
        fail("the dumped pipes build other records");
    if (tavrin::alloyFileBytes(tavrin::alloysFromCsv(gradeCsv, "dump")) !=
        tavrin::alloyFileBytes(tavrin::alloysFromCsv(grades, "grades.csv")))
        fail("the dumped grades build other records");
    return 0;
}
