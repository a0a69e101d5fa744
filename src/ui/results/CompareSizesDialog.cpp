// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/CompareSizesDialog.h"

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QFile>
#include <QFileDialog>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "runtime/TextFile.h"
#include "table/TableCsv.h"
#include "ui/Latin1Text.h"
#include "ui/MessageBoxes.h"
#include "ui/ReportColour.h"

namespace tavrin::ui {

namespace {

constexpr int InitialWidth = 1240;
constexpr int InitialHeight = 560;
constexpr int SizeColumn = 0;
constexpr int WallColumn = 1;
constexpr int FirstNumberColumn = 2;
constexpr int LastNumberColumn = 10; // the minimum length; the over-stress column among them is a word

QStringList columnTitles() {
    return {QStringLiteral("Size"),
            QStringLiteral("Wall"),
            QStringLiteral("OD (mm)"),
            QStringLiteral("Wall Thk. (mm)"),
            QStringLiteral("Total Weight (kgf)"),
            QStringLiteral("Force (kgf)"),
            QStringLiteral("Moment (kgf·m)"),
            QStringLiteral("Stress (MPa)"),
            QStringLiteral("Stress Ratio (%)"),
            QStringLiteral("Over-stress"),
            QStringLiteral("Min. Length (m)"),
            QStringLiteral("Error")};
}

// The number behind column `column` of a calculated row.
std::optional<double> numberOf(const TableRow& row, int column) {
    if (!row.calculated) return std::nullopt;
    const ReportNumbers& n = row.numbers;
    const Extended values[] = {n.outsideDiameterMm, n.wallThicknessMm, n.totalWeight, n.forceKgf,
                               n.momentKgfm,        n.stressMPa,       n.ratioPercent};
    if (column >= FirstNumberColumn && column < FirstNumberColumn + int(std::size(values)))
        return static_cast<double>(values[column - FirstNumberColumn]);
    if (column == LastNumberColumn) return static_cast<double>(row.minimumLength);
    return std::nullopt;
}

// Sorts numbers as numbers (kept in NumberRole) and puts the empty cells of failed rows last.
class NumericSort : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

constexpr int NumberRole = Qt::UserRole;

} // namespace

// The rows as text cells, their numbers and their over-stress, filled in one model reset.
class SizeTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void fill(const std::vector<TableRow>& rows, char separator, const QColor& red) {
        beginResetModel();
        red_ = red;
        cells_.clear();
        numbers_.clear();
        overStress_.clear();
        cells_.reserve(rows.size());
        for (const TableRow& row : rows) {
            QStringList cells;
            for (const std::string& field : tableFields(row, separator)) cells << fromBytes(field);
            cells_.push_back(std::move(cells));
            std::vector<std::optional<double>> numbers;
            for (int column = 0; column < ColumnCount; ++column) numbers.push_back(numberOf(row, column));
            numbers_.push_back(std::move(numbers));
            overStress_.push_back(row.overStress);
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cells_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto r = std::size_t(index.row());
        if (role == Qt::DisplayRole) return cells_[r][index.column()];
        if (role == Qt::ForegroundRole && overStress_[r]) return red_;
        if (role == NumberRole) {
            if (const auto& number = numbers_[r][std::size_t(index.column())]) return *number;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return columnTitles().value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    static constexpr int ColumnCount = 12;

private:
    std::vector<QStringList> cells_;
    std::vector<std::vector<std::optional<double>>> numbers_;
    std::vector<bool> overStress_;
    QColor red_;
};

namespace {

bool NumericSort::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(NumberRole);
    const QVariant b = right.data(NumberRole);
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
    if (a.isValid() != b.isValid()) return a.isValid();
    return left.data().toString() < right.data().toString();
}

} // namespace

CompareSizesDialog::CompareSizesDialog(QWidget* parent, const QString& programTitle)
    : QDialog(parent), title_(programTitle), model_(new SizeTableModel(this)), sorted_(new NumericSort(this)),
      table_(new QTableView(this)), export_(new QPushButton(QStringLiteral("Export CSV..."), this)),
      sortColumn_(new QComboBox(this)), descending_(new QCheckBox(QStringLiteral("&Descending"), this)) {
    setObjectName(QStringLiteral("CompareSizes"));
    setWindowTitle(QStringLiteral("Compare Sizes"));
    table_->setObjectName(QStringLiteral("Table"));
    table_->setAccessibleName(QStringLiteral("Every size and wall for the entries"));
    sorted_->setSourceModel(model_);
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the table's own order first
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false); // arrows move between cells, Tab to the controls below
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6); // a line each
    table_->horizontalHeader()->setStretchLastSection(true);
    // Columns fit the header and the rows in view: measuring every row would take longer than
    // calculating the table (the fields of a column have much the same width).
    table_->horizontalHeader()->setResizeContentsPrecision(0);
    export_->setObjectName(QStringLiteral("ExportCsv"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(export_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(export_, &QPushButton::clicked, this, &CompareSizesDialog::askAndExport);
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        emit sizePicked(sorted_->index(index.row(), SizeColumn).data().toString(),
                        sorted_->index(index.row(), WallColumn).data().toString());
    });

    // The sort that a click on a column header makes, from the keyboard.
    sortColumn_->setObjectName(QStringLiteral("SortColumn"));
    sortColumn_->addItem(QStringLiteral("Table order"));
    sortColumn_->addItems(columnTitles());
    descending_->setObjectName(QStringLiteral("SortDescending"));
    auto* sortLabel = new QLabel(QStringLiteral("&Sort by:"), this);
    sortLabel->setBuddy(sortColumn_);
    connect(sortColumn_, &QComboBox::currentIndexChanged, this, &CompareSizesDialog::sortAsChosen);
    connect(descending_, &QCheckBox::toggled, this, &CompareSizesDialog::sortAsChosen);
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CompareSizesDialog::showSortIndicator);

    auto* controls = new QHBoxLayout;
    controls->addWidget(sortLabel);
    controls->addWidget(sortColumn_);
    controls->addWidget(descending_);
    controls->addStretch(1);
    controls->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(controls);
    setTabOrder(table_, sortColumn_);
    setTabOrder(sortColumn_, descending_);
    setTabOrder(descending_, export_);
    resize(InitialWidth, InitialHeight);
}

void CompareSizesDialog::fill(const std::vector<TableRow>& rows, char separator) {
    rows_ = rows;
    model_->fill(rows, separator, overStressRed(table_->palette().color(QPalette::Base)));
    table_->resizeColumnsToContents();
}

void CompareSizesDialog::sortAsChosen() {
    const int column = sortColumn_->currentIndex() - 1; // -1: the table's own order
    const Qt::SortOrder order = descending_->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder;
    table_->horizontalHeader()->setSortIndicator(column, order); // sorts, and shows it on the header
    if (column < 0) sorted_->sort(-1);
}

void CompareSizesDialog::showSortIndicator(int column, Qt::SortOrder order) {
    // A click on a header shows its sort in the two controls, without sorting again.
    const QSignalBlocker blockColumn(sortColumn_);
    const QSignalBlocker blockOrder(descending_);
    sortColumn_->setCurrentIndex(column + 1);
    descending_->setChecked(order == Qt::DescendingOrder);
}

void CompareSizesDialog::exportCsv(const QString& path) const {
    std::string text(TableCsvHeader);
    text += '\n';
    for (const TableRow& row : rows_) text += tableCsvRecord(row);
    replaceFileSafely(QFile::encodeName(path).toStdString(), text);
}

void CompareSizesDialog::askAndExport() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), QStringLiteral("sizes.csv"),
                                                      QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty()) runGuarded(this, title_, [&] { exportCsv(path); });
}

} // namespace tavrin::ui
