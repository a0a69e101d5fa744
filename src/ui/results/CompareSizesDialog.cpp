// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/CompareSizesDialog.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "calculation/ResultColumns.h"
#include "lists/Lists.h"
#include "runtime/RunTimeError.h"
#include "runtime/TextFile.h"
#include "table/TableCsv.h"
#include "ui/Latin1Text.h"
#include "ui/MessageBoxes.h"
#include "ui/ReportColour.h"
#include "ui/SaveFolders.h"
#include "ui/platform/DesktopPlatform.h"
#include "ui/widgets/WindowPlacement.h"

namespace tavrin::ui {

namespace {

constexpr int InitialWidth = 1240;
constexpr int InitialHeight = 560;
constexpr int SizeColumn = 0;
constexpr int WallColumn = 1;
constexpr int FirstResultColumn = CompareSizesDialog::FirstResultColumn;
constexpr int ErrorColumn = FirstResultColumn + int(ResultColumns.size());
constexpr int ColumnCount = ErrorColumn + 1;
constexpr int MinimumHeight = 200;
// The columns an engineer reads first, shown first so that they stay in view at any width: the
// size, the wall, the stress ratio, the verdict and the minimum length. The other figures follow
// in the table's own order.
constexpr std::array<int, 5> FirstShownColumns = {SizeColumn, WallColumn,
                                                  FirstResultColumn + int(resultColumnIndex("stress_ratio")),
                                                  FirstResultColumn + int(resultColumnIndex("over_stress")),
                                                  FirstResultColumn + int(resultColumnIndex("min_length"))};

QStringList columnTitles(UnitSystem units) {
    QStringList titles = {QStringLiteral("Size"), QStringLiteral("Wall")};
    for (const ResultColumn& column : resultColumns(units)) titles << QString::fromStdString(resultColumnTitle(column));
    titles << QStringLiteral("Error");
    return titles;
}

// What column `column` of a row sorts by: the number behind it; for the size its place in the
// catalogue's size order, for the wall its thickness.
std::optional<double> numberOf(const TableRow& row, int column, UnitSystem units) {
    if (column == SizeColumn) {
        const auto rank = sizeOrderRank(row.size);
        return rank ? std::optional<double>(static_cast<double>(*rank)) : std::nullopt;
    }
    if (!row.calculated) return std::nullopt;
    if (column == WallColumn) return static_cast<double>(row.result.numbers.wallThicknessMm);
    if (column >= FirstResultColumn && column < ErrorColumn) {
        const ResultColumn& result = resultColumns(units)[std::size_t(column - FirstResultColumn)];
        if (result.figure) {
            try {
                if (const std::optional<Extended> figure = result.figure(row.result))
                    return static_cast<double>(*figure);
            } catch (const MathError&) { // a US figure beyond the range: the row shows the message
            }
        }
    }
    return std::nullopt;
}

// Sorts by the numbers kept in NumberRole and puts the cells without one (failed rows) last.
// Equal numbers keep the table's own order (the proxy sorts stably).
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

    void fill(const std::vector<TableRow>& rows, char separator, UnitSystem units, const QColor& red) {
        beginResetModel();
        red_ = red;
        titles_ = columnTitles(units);
        cells_.clear();
        numbers_.clear();
        overStress_.clear();
        cells_.reserve(rows.size());
        for (const TableRow& row : rows) {
            QStringList cells;
            for (const std::string& field : tableFields(row, separator, units)) cells << fromBytes(field);
            cells_.push_back(std::move(cells));
            std::vector<std::optional<double>> numbers;
            for (int column = 0; column < ColumnCount; ++column) numbers.push_back(numberOf(row, column, units));
            numbers_.push_back(std::move(numbers));
            overStress_.push_back(row.calculated && row.result.overStress);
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
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return titles_.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    std::vector<QStringList> cells_;
    std::vector<std::vector<std::optional<double>>> numbers_;
    std::vector<bool> overStress_;
    QColor red_;
    QStringList titles_ = columnTitles(UnitSystem::Metric);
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

CompareSizesDialog::CompareSizesDialog(const QString& programTitle)
    : QDialog(nullptr, Qt::Window), title_(programTitle), model_(new SizeTableModel(this)),
      sorted_(new NumericSort(this)), table_(new QTableView(this)),
      export_(new QPushButton(QStringLiteral("&Export CSV..."), this)), sortColumn_(new QComboBox(this)),
      descending_(new QCheckBox(QStringLiteral("&Descending"), this)), unitsBox_(new QComboBox(this)) {
    setObjectName(QStringLiteral("CompareSizes"));
    setWindowTitle(QStringLiteral("Compare Sizes"));
    // A window of its own beside the main window (which can be raised above it); it ends with
    // the main window, whose results it shows.
    setAttribute(Qt::WA_QuitOnClose, false);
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
    for (int shown = 0; shown < int(FirstShownColumns.size()); ++shown)
        table_->horizontalHeader()->moveSection(
            table_->horizontalHeader()->visualIndex(FirstShownColumns[std::size_t(shown)]), shown);
    export_->setObjectName(QStringLiteral("ExportCsv"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(export_, QDialogButtonBox::ActionRole);
    // Enter belongs to the table (it picks the row); the buttons are pressed by click, Space or
    // their own key (Alt+E), never as the dialog's default. Esc closes.
    for (QAbstractButton* button : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(export_, &QPushButton::clicked, this, &CompareSizesDialog::askAndExport);
    connect(table_, &QTableView::doubleClicked, this, &CompareSizesDialog::pick);
    table_->installEventFilter(this);

    // The sort that a click on a column header makes, from the keyboard.
    sortColumn_->setObjectName(QStringLiteral("SortColumn"));
    sortColumn_->addItem(QStringLiteral("Table order"));
    sortColumn_->addItems(columnTitles(units_));
    descending_->setObjectName(QStringLiteral("SortDescending"));
    auto* sortLabel = new QLabel(QStringLiteral("&Sort by:"), this);
    sortLabel->setBuddy(sortColumn_);
    connect(sortColumn_, &QComboBox::currentIndexChanged, this, &CompareSizesDialog::sortAsChosen);
    connect(descending_, &QCheckBox::toggled, this, &CompareSizesDialog::sortAsChosen);
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CompareSizesDialog::showSortIndicator);

    unitsBox_->setObjectName(QStringLiteral("Units"));
    unitsBox_->addItems({QStringLiteral("Metric"), QStringLiteral("US customary")});
    auto* unitsLabel = new QLabel(QStringLiteral("&Units:"), this);
    unitsLabel->setBuddy(unitsBox_);
    connect(unitsBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setUnits(index == 1 ? UnitSystem::Us : UnitSystem::Metric); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(sortLabel);
    controls->addWidget(sortColumn_);
    controls->addWidget(descending_);
    controls->addSpacing(12);
    controls->addWidget(unitsLabel);
    controls->addWidget(unitsBox_);
    controls->addStretch(1);
    controls->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(controls);
    setTabOrder(table_, sortColumn_);
    setTabOrder(sortColumn_, descending_);
    setTabOrder(descending_, unitsBox_);
    setTabOrder(unitsBox_, export_);
    resize(InitialWidth, InitialHeight);
}

void CompareSizesDialog::fill(const std::vector<TableRow>& rows, char separator) {
    rows_ = rows;
    separator_ = separator;
    showRows();
}

void CompareSizesDialog::setUnits(UnitSystem units) {
    {
        const QSignalBlocker quiet(unitsBox_);
        unitsBox_->setCurrentIndex(units == UnitSystem::Us ? 1 : 0);
    }
    if (units == units_) return;
    units_ = units;
    // The sort list names the columns with their units; the column sorted by stays.
    const QSignalBlocker quiet(sortColumn_);
    const QStringList titles = columnTitles(units_);
    for (int i = 0; i < titles.size(); ++i) sortColumn_->setItemText(i + 1, titles[i]);
    // The row picked stays picked (the model's reset forgets it).
    const QModelIndex current = table_->currentIndex();
    const QString size = current.isValid() ? sorted_->index(current.row(), SizeColumn).data().toString() : QString();
    const QString wall = current.isValid() ? sorted_->index(current.row(), WallColumn).data().toString() : QString();
    showRows();
    if (current.isValid()) showRowOf(toBytes(size), toBytes(wall));
}

void CompareSizesDialog::showRows() {
    model_->fill(rows_, separator_, units_, overStressRed(table_->palette().color(QPalette::Base)));
    // The error column takes room only when some row has an error to show (a US figure beyond
    // the range is one).
    bool errors = false;
    for (int row = 0; row < model_->rowCount() && !errors; ++row)
        errors = !model_->index(row, ErrorColumn).data().toString().isEmpty();
    table_->setColumnHidden(ErrorColumn, !errors);
    table_->resizeColumnsToContents();
}

int CompareSizesDialog::fittingWidth() const {
    const QHeaderView* header = table_->horizontalHeader();
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < header->count(); ++column)
        if (!table_->isColumnHidden(column))
            width += std::max({table_->columnWidth(column),
                               static_cast<const QAbstractItemView*>(table_)->sizeHintForColumn(column),
                               header->sectionSizeHint(column)});
    const QMargins margins = layout()->contentsMargins();
    return width + margins.left() + margins.right();
}

int CompareSizesDialog::firstColumnsWidth() const {
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (const int column : FirstShownColumns) width += table_->columnWidth(column);
    const QMargins margins = layout()->contentsMargins();
    return width + margins.left() + margins.right();
}

void CompareSizesDialog::placeBesideWindow(const QWidget* main) {
    placeBeside(this, main, QSize(fittingWidth(), InitialHeight), QSize(firstColumnsWidth(), MinimumHeight));
    table_->horizontalScrollBar()->setValue(0);
}

void CompareSizesDialog::showRowOf(const std::string& size, const std::string& wall) {
    // As the catalogue is searched: the texts without regard to letter case.
    const QString sizeText = fromBytes(size).trimmed(), wallText = fromBytes(wall).trimmed();
    for (int r = 0; r < sorted_->rowCount(); ++r) {
        const QModelIndex index = sorted_->index(r, SizeColumn);
        if (index.data().toString().compare(sizeText, Qt::CaseInsensitive) == 0 &&
            sorted_->index(r, WallColumn).data().toString().compare(wallText, Qt::CaseInsensitive) == 0) {
            table_->setCurrentIndex(index);
            table_->selectRow(r);
            table_->scrollTo(index, QAbstractItemView::PositionAtCenter);
            table_->horizontalScrollBar()->setValue(0);
            return;
        }
    }
    table_->clearSelection();
    table_->scrollToTop();
}

void CompareSizesDialog::pick(const QModelIndex& index) {
    if (!index.isValid()) return;
    emit sizePicked(sorted_->index(index.row(), SizeColumn).data().toString(),
                    sorted_->index(index.row(), WallColumn).data().toString());
}

bool CompareSizesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick(table_->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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
    std::string text = tableCsvHeader(units_);
    text += '\n';
    // The rows in the order on screen, in the units shown.
    for (int r = 0; r < sorted_->rowCount(); ++r)
        text += tableCsvRecord(rows_[std::size_t(sorted_->mapToSource(sorted_->index(r, 0)).row())], units_);
    replaceFileSafely(desktop::fileNameBytes(path), text);
}

void CompareSizesDialog::askAndExport() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"),
                                                      startPath(FileKind::Csv, QStringLiteral("sizes.csv")),
                                                      QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty()) return;
    rememberFolder(FileKind::Csv, path);
    runGuarded(this, title_, [&] { exportCsv(path); });
}

} // namespace tavrin::ui
