// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the suites of the Compare Sizes table share: opening it as the context menu does, and the
// command line's table for the same entries, which the dialog must show.

#include <sstream>
#include <string>
#include <vector>

#include <QTest>

#include "cli/TableMode.h"
#include "data/Catalogue.h"
#include "runtime/Csv.h"
#include "support/Fixtures.h"
#include "ui/TForm1.h"
#include "ui/results/CompareSizesDialog.h"
#include "ui/results/ResultActions.h"

namespace uitest {

// Opens Compare Sizes from the window's action; nullptr when it does not show.
inline tavrin::ui::CompareSizesDialog* openCompare(tavrin::ui::TForm1& form) {
    form.results().compareSizes()->trigger();
    tavrin::ui::CompareSizesDialog* dialog = form.results().compareDialog();
    if (dialog && !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    return dialog;
}

// The rows of tavrin-report --table for `entries` on the scratch folder's catalogue, without the
// header row; `text`, when given, gets the CSV as written.
inline std::vector<tavrin::CsvRow> commandLineTable(const tavrin::EntryTexts& entries, std::string* text = nullptr) {
    std::ostringstream out, err;
    if (tavrin::cli::runTableMode(tavrin::Catalogue(tavrin::testing::scratchFolder()), entries, '.', out, err, false) !=
        0)
        qFatal("the table mode failed: %s", err.str().c_str());
    if (text) *text = out.str();
    std::vector<tavrin::CsvRow> rows = tavrin::parseCsv(out.str());
    rows.erase(rows.begin());
    return rows;
}

} // namespace uitest
