// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TableMode.h"

#include <cmath>

#include "calculation/Calculation.h"
#include "calculation/ReportText.h"
#include "cli/Csv.h"
#include "cli/StreamSink.h"
#include "lists/Lists.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"

namespace tavrin::cli {

namespace {

// Collects the program's own messages of one row instead of printing them.
class RowSink : public MessageSink {
public:
    void showMessage(const std::string& text) override { text_ += (text_.empty() ? "" : " ") + text; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

std::string number(Extended v) { return formatReportNumber(v, '.'); }

// The shortest length at which the entered deflection keeps the bending stress within the
// allowable: with s = 3 E d OD / (2 L^2), L = sqrt((E x 3 x d x OD) / (sa x 2)). The direction
// of the deflection does not change the stress, so its magnitude is used.
Extended minimumLength(const CantileverResults& r) {
    if (r.delta == 0) return 0;
    using namespace xf;
    const Extended radicand = div(mul(mul(mul(r.E, 3), fabsl(r.delta)), r.OD), mul(r.sigmaA, 2));
    if (radicand < 0) throw MathError(MathError::Kind::InvalidOperation);
    return sqrtl(radicand);
}

std::vector<std::string> tableRow(const std::string& size, const std::string& wall, const CantileverResults& r) {
    const ReportNumbers n = reportNumbers(r);
    return {size,
            wall,
            number(n.outsideDiameterMm),
            number(n.wallThicknessMm),
            number(n.totalWeight),
            number(n.forceKgf),
            number(n.momentKgfm),
            number(n.stressMPa),
            number(n.ratioPercent),
            isOverStress(r) ? "yes" : "no",
            number(minimumLength(r)),
            ""};
}

std::vector<std::string> errorRow(const std::string& size, const std::string& wall, const std::string& message) {
    std::vector<std::string> row(12);
    row[0] = size;
    row[1] = wall;
    row[11] = message;
    return row;
}

} // namespace

int runTableMode(const EntryTexts& entries, std::ostream& out, std::ostream& err, bool colour) {
    StreamSink messages(err);
    ProgramState state;
    std::optional<std::vector<std::string>> sizes;
    try {
        InitSizeOrder(state);
        BuildSizeLists(state, messages); // "Error #1." lines go to standard error
        sizes = SizeComboItems(state, entries.Material, messages);
    } catch (const RunTimeError& e) {
        err << errorBoxText(e.what()) << '\n';
        return 1;
    }
    if (!sizes) return 1; // "Error #2."

    const bool gradeEnabled = gradeBoxEnabled(entries.Material);
    out << TableHeader << '\n';
    try {
        for (const std::string& size : *sizes) {
            std::vector<std::string> walls;
            try {
                walls = WallComboItems(state, size);
            } catch (const InOutError&) {
                throw;
            } catch (const RunTimeError& e) {
                out << csvRecord(errorRow(size, "", errorBoxText(e.what())));
                continue;
            }
            for (const std::string& wall : walls) {
                EntryTexts pair = entries;
                pair.NominalSize = size;
                pair.WallDesignation = wall;
                RowSink rowMessages;
                std::vector<std::string> row;
                bool overStress = false;
                try {
                    if (Calculate(state, pair, gradeEnabled, rowMessages)) {
                        row = tableRow(size, wall, state.results);
                        overStress = isOverStress(state.results);
                    } else {
                        row = errorRow(size, wall, rowMessages.text());
                    }
                } catch (const InOutError&) {
                    throw;
                } catch (const RunTimeError& e) {
                    row = errorRow(size, wall, errorBoxText(e.what()));
                }
                const std::string record = csvRecord(row);
                if (colour && overStress)
                    out << "\x1b[31m" << record.substr(0, record.size() - 1) << "\x1b[0m\n";
                else
                    out << record;
            }
        }
    } catch (const InOutError& e) {
        // A data file that cannot be read ends the whole run, as it would every calculation.
        err << errorBoxText(e.what()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace tavrin::cli
