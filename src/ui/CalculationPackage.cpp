// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CalculationPackage.h"

#include <memory>
#include <vector>

#include "runtime/RunTimeError.h"
#include "table/CaseCsv.h"
#include "table/PackageSummary.h"
#include "ui/CalculationSnapshot.h"
#include "ui/CatalogueFolder.h"

namespace tavrin::ui {

namespace {

// A case's messages were taken into its summary row already; its sheet says nothing more.
class Unsaid : public MessageSink {
public:
    void showMessage(const std::string&) override {}
};

} // namespace

// Runs in two passes over the same cases and the same data: packageSummary calculates every case
// for the summary, then savePackagePdf gets the filled package and calls sheetOf, which calculates
// a case again to give its full snapshot.
PackageOutcome writeCalculationPackage(SheetModule& module, const Catalogue& catalogue, const std::string& casesFile,
                                       const QString& casesName, const ByteFetch& standardInput, char decimalSeparator,
                                       const SheetDetails& details, const std::string& outFile) {
    const CaseTable cases = casesFromFile(casesFile, standardInput);
    ProgramState state;
    state.decimalSeparator = decimalSeparator;
    // Shared rather than local, because a snapshot hands its share on to its span series, which
    // may read the records later.
    const auto data = std::make_shared<CatalogueRead>(catalogue);

    // sheetOf captures this package, the cases, the state and the data by reference, so the
    // package can be used only until this function returns and must not be copied out of it.
    CalculationPackage package;
    package.summary = packageSummary(state, *data, cases.cases, details.units);
    package.casesFile = casesName;
    package.workingFolder = catalogueFolderPath(catalogue);
    package.calculatedAt = QDateTime::currentDateTime();
    package.sheetOf = [&](std::size_t row) -> std::optional<CalculationSnapshot> {
        // Rows count from 0: with three cases, rows 0 to 2 can have a sheet and row 3 gives none.
        if (row >= cases.cases.size()) return std::nullopt;
        const EntryTexts& entries = cases.cases[row].entries;
        Unsaid messages;
        try {
            // Every sheet takes the package's one time, so that sheets laid out later don't show a
            // later one.
            return makeCalculationSnapshot(state, data, entries, gradeBoxEnabled(entries.Material), messages,
                                           package.calculatedAt);
        } catch (const RunTimeError&) {
            return std::nullopt; // it was calculated for the summary: nothing is written
        }
    };

    PackageOutcome outcome;
    outcome.cases = package.summary.rows.size();
    outcome.notCalculated = package.summary.notCalculated;
    outcome.overStressed = package.summary.overStressed;
    for (const PackageRow& row : package.summary.rows)
        if (!row.calculated) outcome.failures.push_back(row.label + " not calculated: " + row.error);
    // The counts and failures are filled in before this, so they are there for the caller even
    // when the PDF is not written and only the error says why.
    outcome.written = savePackagePdf(module, package, details, outFile, &outcome.error);
    return outcome;
}

} // namespace tavrin::ui
