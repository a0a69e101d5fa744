// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The summary of a calculation package: every case of a CASES file (CaseCsv.h) calculated as
// tavrin-report --batch calculates it, one row a case in the order of the file, and the
// package's verdict in words and figures. Every text is made here, in UTF-8, so that the sheet
// module, which links none of the core, paints them as they are.

#include <cstddef>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/UnitSystem.h"
#include "data/VarConst.h"
#include "table/CaseCsv.h"

namespace tavrin {

// The summary's columns, in their order.
enum class PackageColumn {
    Case, // the case's name, or its row of the file
    Size, // the entries as typed: size, wall, material and grade, length, deflection
    Wall,
    Material,
    Length,
    Deflection,
    BendingStress, // the results, written as every view writes a figure
    StressRatio,
    Verdict, // verdictWord, or "NOT CALCULATED"
    MinimumLength,
    Count
};

// The words of a case that was not calculated, in its verdict cell.
inline constexpr const char* NotCalculatedWord = "NOT CALCULATED";

struct PackageRow {
    // The case as the footer of its sheet names it: its name, or "row N" (N its line in the
    // file, where the header is row 1).
    std::string label;
    std::vector<std::string> cells; // one for each PackageColumn; the results empty when not calculated
    bool calculated = false;
    bool overStress = false;
    std::string error; // why it was not calculated, as --batch writes it
};

struct PackageSummary {
    std::vector<std::string> columns; // the columns' titles, with their units
    std::vector<PackageRow> rows;     // one for each case, in the order of the file
    std::size_t overStressed = 0;
    std::size_t notCalculated = 0;
    // The verdict: a headline (over-stressed, not complete, or within), the counts, and the
    // largest stress ratio (in magnitude) with its case.
    std::string headline;
    std::string counts;
    std::string largest;
};

// Every case of `cases` calculated on `data` with the state's decimal separator, as caseRow
// does for --batch (a case that fails keeps its row, with its message). A data file that
// cannot be read throws InOutError. In US units the results are the US result columns'
// (ResultColumns.h) and a calculated case's length and deflection are converted (ft, in); a
// case not calculated shows them as typed, with their metric units.
PackageSummary packageSummary(ProgramState& state, CatalogueRead& data, const std::vector<BatchCase>& cases,
                              UnitSystem units = UnitSystem::Metric);

} // namespace tavrin
