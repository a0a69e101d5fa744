// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/CompareSizesDialog.h"

#include <optional>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "runtime/TextFile.h"
#include "table/TableCsv.h"
#include "ui/Latin1Text.h"
#include "ui/MessageBoxes.h"
#include "ui/ReportColour.h"

namespace tavrin::ui {

namespace {

constexpr int InitialWidth = 1100;
constexpr int InitialHeight = 560;
constexpr int SizeColumn = 0;
constexpr int WallColumn = 1;
constexpr int FirstNumberColumn = 2;
constexpr int LastNumberColumn = 10; // the minimum length; the over-stress column among them is a word

// A cell that sorts by the number it holds when both cells hold one, else by text.
class TableCell : public QTableWidgetItem {
public:
    TableCell(const QString& text, std::optional<double> number) : QTableWidgetItem(text), number_(number)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        const auto* cell = dynamic_cast<const TableCell*>(&other);
        if (cell && number_ && cell->number_)
            return *number_ < *cell->number_;
        if (cell && number_.has_value() != cell->number_.has_value())
            return number_.has_value(); // the empty cells of failed rows go last
        return QTableWidgetItem::operator<(other);
    }

private:
    std::optional<double> number_;
};

QStringList columnTitles()
{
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
std::optional<double> numberOf(const TableRow& row, int column)
{
    if (!row.calculated)
        return std::nullopt;
    const ReportNumbers& n = row.numbers;
    const Extended values[] = {n.outsideDiameterMm, n.wallThicknessMm, n.totalWeight, n.forceKgf,
                               n.momentKgfm,        n.stressMPa,       n.ratioPercent};
    if (column >= FirstNumberColumn && column < FirstNumberColumn + int(std::size(values)))
        return static_cast<double>(values[column - FirstNumberColumn]);
    if (column == LastNumberColumn)
        return static_cast<double>(row.minimumLength);
    return std::nullopt;
}

} // namespace

CompareSizesDialog::CompareSizesDialog(QWidget* parent, const QString& programTitle)
    : QDialog(parent), title_(programTitle), table_(new QTableWidget(this)),
      export_(new QPushButton(QStringLiteral("Export CSV..."), this))
{
    setObjectName(QStringLiteral("CompareSizes"));
    setWindowTitle(QStringLiteral("Compare Sizes"));
    table_->setObjectName(QStringLiteral("Table"));
    table_->setAccessibleName(QStringLiteral("Every size and wall for the entries"));
    table_->setColumnCount(int(columnTitles().size()));
    table_->setHorizontalHeaderLabels(columnTitles());
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    export_->setObjectName(QStringLiteral("ExportCsv"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(export_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(export_, &QPushButton::clicked, this, &CompareSizesDialog::askAndExport);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        emit sizePicked(table_->item(row, SizeColumn)->text(), table_->item(row, WallColumn)->text());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(InitialWidth, InitialHeight);
}

void CompareSizesDialog::fill(const std::vector<TableRow>& rows, char separator)
{
    rows_ = rows;
    table_->setSortingEnabled(false); // rows stay where they are put while filling
    table_->clearContents();
    table_->setRowCount(int(rows.size()));
    const QColor red = overStressRed(table_->palette().color(QPalette::Base));
    for (int r = 0; r < int(rows.size()); ++r) {
        const std::vector<std::string> fields = tableFields(rows[std::size_t(r)], separator);
        for (int column = 0; column < int(fields.size()); ++column) {
            auto* cell = new TableCell(fromBytes(fields[std::size_t(column)]), numberOf(rows[std::size_t(r)], column));
            if (rows[std::size_t(r)].overStress)
                cell->setForeground(red);
            table_->setItem(r, column, cell);
        }
    }
    table_->resizeColumnsToContents();
    // Shown in the table's own order until the user sorts by a column.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
}

void CompareSizesDialog::exportCsv(const QString& path) const
{
    std::string text(TableCsvHeader);
    text += '\n';
    for (const TableRow& row : rows_)
        text += tableCsvRecord(row);
    replaceFileSafely(QFile::encodeName(path).toStdString(), text);
}

void CompareSizesDialog::askAndExport()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), QStringLiteral("sizes.csv"),
                                                      QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty())
        runGuarded(this, title_, [&] { exportCsv(path); });
}

} // namespace tavrin::ui
