// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/PackageErrand.h"

#include <QApplication>
#include <QMessageBox>

#include "runtime/Csv.h"
#include "runtime/RunTimeError.h"
#include "ui/CalculationPackage.h"
#include "ui/MessageBoxes.h"
#include "ui/ProtectedFiles.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::ui {

namespace {

// The most cases not calculated that the box lists by name; the rest are counted.
constexpr std::size_t ListedFailures = 10;

// Holds the wait cursor for as long as the object lives. Qt stacks override cursors, so every set
// needs exactly one restore; the destructor gives it on a normal exit and on an exception alike.
// Copying is deleted because a copy would restore a second time.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Lists at most ListedFailures reasons, one per line, and counts the remainder: with 13 failures,
// ten are named and the last line says "and 3 more".
QString notCalculatedText(const PackageOutcome& outcome) {
    QString text = QApplication::translate("Package", "The package is written without the sheets of %1 of its %2 "
                                                      "cases, which were not calculated:")
                       .arg(outcome.notCalculated)
                       .arg(outcome.cases);
    for (std::size_t i = 0; i < outcome.failures.size() && i < ListedFailures; ++i)
        text += QLatin1Char('\n') + QString::fromUtf8(outcome.failures[i].c_str());
    if (outcome.failures.size() > ListedFailures)
        text += QLatin1Char('\n') + QApplication::translate("Package", "and %1 more; the summary lists them all.")
                                        .arg(outcome.failures.size() - ListedFailures);
    return text;
}

} // namespace

bool writePackageFromWindow(QWidget* window, const QString& programTitle, SheetModule& module,
                            const Catalogue& catalogue, char separator, const QString& casesFile,
                            const QString& outFile, const SheetDetails& details) {
    const std::string cases = desktop::fileNameBytes(casesFile);
    const std::string out = desktop::fileNameBytes(outFile);
    // Checked before the writer is called, so that a refused output name costs no calculation and
    // leaves the file as it was.
    if (const auto role = protectedRole(out, cases, "the cases file", catalogue)) {
        showErrorBox(window, programTitle,
                     QString::fromLocal8Bit(out + ": is " + *role + "; the package is not written over it"));
        return false;
    }
    // Stays false on each early return below: those leave only the lambda, not this function.
    bool written = false;
    runGuarded(window, programTitle, [&] {
        PackageOutcome outcome;
        try {
            // Declared inside the try block, so it is destroyed, and the normal cursor is back,
            // before the handler below or a later box appears.
            const WaitCursor waiting;
            static const std::string noStandardInput; // a dialog's file is never "-"
            outcome = writeCalculationPackage(module, catalogue, cases, casesFile, textFetch(noStandardInput),
                                              separator, details, out);
        } catch (const CsvError& e) {
            // Reads as file, line and reason, for example "cases.csv:7: ...".
            showErrorBox(window, programTitle,
                         QString::fromLocal8Bit(cases + ":" + std::to_string(e.line()) + ": " + e.what()));
            return;
        }
        if (!outcome.written) {
            showErrorBox(window, programTitle, QString::fromLocal8Bit(outcome.error));
            return;
        }
        // Set before the warning: a package that lacks some sheets still counts as written.
        written = true;
        if (outcome.notCalculated > 0) QMessageBox::warning(window, programTitle, notCalculatedText(outcome));
    });
    return written;
}

} // namespace tavrin::ui
