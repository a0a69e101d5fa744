// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results that leave the window through Qt Print Support and Qt Charts (the calculation
// sheet as PDF, printing, the span chart) live in a module of their own that is loaded on first
// use, so that start-up does not pay for those libraries. The window and `tavrin --sheet` talk
// to it through this interface only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QString>

#include "calculation/CalculationResult.h"
#include "calculation/UsTexts.h"
#include "calculation/VerdictText.h"
#include "data/UnitSystem.h"
#include "table/PackageSummary.h"
#include "table/SpanSeries.h"

class QIODevice;
class QWidget;

namespace tavrin::ui {

// Everything the sheet, a print and the span chart show: the last successful calculation,
// taken when it succeeded, so that a later edit of an entry box or of a data file does not
// change what is documented.
//
// The sheet module links none of the core, so what it shows in words or lines the core renders
// here beforehand, and a figure it writes itself (a chart's) goes through `figureText`.
struct CalculationSnapshot {
    // The calculation: the entries as typed, the grade rule, the decimal separator, the pipe,
    // the figures, the verdict (overStress; isRedReportLine in Verdict.h tells the red lines)
    // and the minimum length, with its worked steps.
    tavrin::CalculationResult result;
    std::vector<std::string> reportLines; // its 27 report lines (Latin-1, as the window shows them)
    tavrin::VerdictTexts verdict;         // its verdict in words (UTF-8)
    tavrin::UsTexts us;                   // its figures and verdict in US customary units (UTF-8)
    std::vector<std::string> workedSteps; // the worked calculation, one line per step (UTF-8)
    // Writes a figure as every view writes one: formatReportNumber (runtime/Number.h), stored
    // by the program.
    std::string (*formatFigure)(long double value, char separator) = nullptr;
    std::string figureText(long double value) const {
        return formatFigure ? formatFigure(value, result.decimalSeparator) : std::string();
    }
    QDateTime calculatedAt; // local time of the calculation
    QString workingFolder;  // absolute path of the folder the data files were read from
    // The span chart's numbers, computed when a view first asks for them (span.series(units)),
    // from the data files as the calculation read them.
    tavrin::SpanSeriesSource span;
};

// The title block of the sheet, as the user fills it in; an empty field is printed as a blank
// line to write on.
struct SheetDetails {
    QString project;
    QString calculation; // calculation or line number
    QString revision;
    QString preparedBy;
    QString checkedBy;
    QString date;
    // The units the sheet shows its figures in (the entries and the report stay as they are).
    tavrin::UnitSystem units = tavrin::UnitSystem::Metric;
    bool operator==(const SheetDetails&) const = default;
};

// Writes a file whole or not at all: `write` puts the content on the device it is given, then
// the file takes the old one's place (writeFileWhole, ui/WholeFile.h). False with the reason,
// which names the file, in `error` (bytes, as the file's name is).
using WholeFileWriter =
    std::function<bool(const QString& fileName, const std::function<bool(QIODevice&)>& write, std::string* error)>;

// A calculation package: a cover, the summary of every case of a CASES file, then the sheet
// of each case that was calculated. The summary is made whole beforehand; a case's snapshot is
// made when its sheet is laid out and dropped when its pages are done, so that no more than one
// case is held at a time (`sheetOf` is asked twice for each: to count its pages, to paint them).
struct CalculationPackage {
    tavrin::PackageSummary summary;
    QString casesFile;      // the CASES file as given ("-" for standard input)
    QString workingFolder;  // absolute path of the folder the data files were read from
    QDateTime calculatedAt; // local time of the package, the time of every sheet in it
    // The snapshot of the case of summary row `row`, a calculated one; nullopt when it cannot be
    // made (then nothing is written).
    std::function<std::optional<CalculationSnapshot>(std::size_t row)> sheetOf;
};

class SheetModule {
public:
    virtual ~SheetModule() = default;
    // Writes the calculation sheet as a PDF onto `out`. False when nothing could be painted.
    // A file is written through writeFileWhole, so that a failed write is seen (a PDF writer
    // does not look at what its device says).
    virtual bool writePdf(const CalculationSnapshot& snapshot, const SheetDetails& details, QIODevice& out) = 0;
    // The same sheet through the system's print dialog, which offers `outputFile` for printing
    // to a file; a file chosen there is written by `toFile`.
    virtual void print(const CalculationSnapshot& snapshot, const SheetDetails& details, const QString& outputFile,
                       QWidget* parent, const WholeFileWriter& toFile) = 0;
    // The span chart window for the snapshot's size. `open`, a window an earlier call made,
    // shows the snapshot from now on, in the units it shows, and is returned; without one a new
    // window is made, first in `units` (its box offers both): a top-level window of its own
    // (owned by the caller, deleted when closed), not yet shown. nullptr when the snapshot has
    // no span series; a new window's caller is then told so in a message box over
    // `messageParent`.
    virtual QWidget* spanChart(const CalculationSnapshot& snapshot, QWidget* messageParent, QWidget* open,
                               tavrin::UnitSystem units) = 0;
    // Writes the calculation package as a PDF onto `out`, every page numbered through the whole
    // package, each case's sheet in the units of `details` (the summary's figures are in the
    // units it was made in). False when nothing could be painted or a case's sheet could not be
    // made.
    virtual bool writePackagePdf(const CalculationPackage& package, const SheetDetails& details, QIODevice& out) = 0;
};

// The sheet as the PDF file `fileName` (a file dialog's name), written whole or not at all
// (writeFileWhole); false with the reason in `error`, which names the file.
bool saveSheetPdf(SheetModule& module, const CalculationSnapshot& snapshot, const SheetDetails& details,
                  const QString& fileName, std::string* error);
// The same for a file name as bytes (the command line's).
bool saveSheetPdf(SheetModule& module, const CalculationSnapshot& snapshot, const SheetDetails& details,
                  const std::string& fileName, std::string* error);

// The package as the PDF file `fileName` (bytes), written whole or not at all, as saveSheetPdf.
bool savePackagePdf(SheetModule& module, const CalculationPackage& package, const SheetDetails& details,
                    const std::string& fileName, std::string* error);

// The module, loaded on the first call and kept for the rest of the run; nullptr with the
// reason in `error` when it cannot be loaded.
SheetModule* sheetModule(QString* error);

} // namespace tavrin::ui
