// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The all-sizes table for the window's entries: one row per size and wall, as tavrin-report
// --table lists them, with sortable columns (numbers sort as numbers), over-stressed rows in
// red and said so in a column of their own, and the minimum length. Sizes sort in the
// catalogue's size order, walls by thickness. A double-click on a row, or Enter, asks for its
// size and wall in the window's boxes; "Export CSV..." (Alt+E) writes the command line's CSV.
// From the keyboard: Tab leaves the table for the "Sort by" list (a column, or the table's own
// order), the order box, the units box (the results in metric or US customary units, the CSV
// exported in the units shown) and the buttons.

#include <vector>

#include <QDialog>
#include <QString>

#include "calculation/ResultColumns.h"
#include "table/SizeTable.h"

class QModelIndex;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace tavrin::ui {

class CompareSizesDialog : public QDialog {
    Q_OBJECT
public:
    // A window of its own, owned by whoever makes it (not by the main window, so that the main
    // window can be raised above it). `programTitle` captions the run-time error box of a
    // failed export.
    explicit CompareSizesDialog(const QString& programTitle);

    // Shows `rows` in their order, numbers with `separator`, replacing what was shown.
    void fill(const std::vector<TableRow>& rows, char separator);
    // Shows the results in `units` (as the units box does).
    void setUnits(UnitSystem units);
    UnitSystem units() const { return units_; }
    // Sizes and places the dialog for opening beside `main` (placeBeside, WindowPlacement.h): as
    // wide as every column shown when there is room, never narrower than the columns shown
    // first (size, wall, stress ratio, over-stress, minimum length); scrolled to the first column.
    void placeBesideWindow(const QWidget* main);
    // Selects the row of `size` and `wall` (letter case aside) and scrolls it into view; with no
    // such row, none is selected and the table is at its top.
    void showRowOf(const std::string& size, const std::string& wall);
    // The width that shows every column shown without a horizontal scroll bar.
    int fittingWidth() const;
    // The width that shows the columns shown first.
    int firstColumnsWidth() const;
    // Writes the rows as shown (in the order on screen) as CSV to `path` (the run-time layer's
    // safe writer); throws InOutError.
    void exportCsv(const QString& path) const;

    // The view; its model is the rows as shown (sorted), text in the display role.
    QTableView* table() const { return table_; }
    QPushButton* exportButton() const { return export_; }
    // The keyboard's sort: the column (item 0 the table's own order, then the columns) and the order.
    QComboBox* sortColumnBox() const { return sortColumn_; }
    QCheckBox* descendingBox() const { return descending_; }
    QComboBox* unitsBox() const { return unitsBox_; }

    // The columns: size, wall, the result columns of the tables (ResultColumns.h), the error.
    static constexpr int FirstResultColumn = 2;
    // The column that says "yes" for an over-stressed row.
    static constexpr int OverStressColumn = FirstResultColumn + int(resultColumnIndex("over_stress"));

signals:
    // A row was double-clicked or Enter pressed on it.
    void sizePicked(const QString& size, const QString& wall);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askAndExport();
    void pick(const QModelIndex& index);
    void sortAsChosen();
    void showSortIndicator(int column, Qt::SortOrder order);
    void showRows();

    QString title_;
    class SizeTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    QPushButton* export_;
    QComboBox* sortColumn_;
    QCheckBox* descending_;
    QComboBox* unitsBox_;
    std::vector<TableRow> rows_;
    char separator_ = '.';
    UnitSystem units_ = UnitSystem::Metric;
};

} // namespace tavrin::ui
