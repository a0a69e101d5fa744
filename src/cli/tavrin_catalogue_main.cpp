// SPDX-License-Identifier: GPL-3.0-or-later
// tavrin-catalogue: turns the catalogue's CSV sources into the program's two data files and
// prints a data file back as CSV.

#include <iostream>
#include <string>

#include "catalogcsv/CatalogueCsv.h"

namespace {

const char* const Usage =
    "usage: tavrin-catalogue build PIPES.csv GRADES.csv OUTDIR | tavrin-catalogue dump FILE.dbs";

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "build" && argc == 5) {
            tavrin::buildCatalogue(argv[2], argv[3], argv[4]);
            return 0;
        }
        if (command == "dump" && argc == 3) {
            const std::string csv = tavrin::dumpDataFile(argv[2]);
            std::cout.write(csv.data(), static_cast<std::streamsize>(csv.size()));
            std::cout.flush();
            return std::cout ? 0 : 1;
        }
        if (command == "--help" || command == "-h") {
            std::cout << Usage << '\n';
            return 0;
        }
    } catch (const tavrin::CatalogueError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "tavrin-catalogue: " << e.what() << '\n';
        return 1;
    }
    std::cerr << Usage << '\n';
    return 2;
}
