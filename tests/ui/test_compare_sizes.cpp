// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare Sizes dialog as a user meets it, on a 1280 x 1024 screen: the size column sorts
// in the catalogue's size order and the wall column by thickness; each Calculate refreshes an
// open table; Enter picks a row, Esc closes, Export answers its own key and never Enter; it opens
// showing every column, clear of the main window's size and wall boxes.

#include <algorithm>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "CompareSupport.h"
#include "UiTestSupport.h"
#include "cli/TableMode.h"
#include "lists/Lists.h"
#include "runtime/Csv.h"
#include "support/Fixtures.h"
#include "ui/results/CompareSizesDialog.h"
#include "ui/results/ResultActions.h"

using namespace uitest;

namespace {

constexpr int SizeColumn = 0, WallColumn = 1, WallThicknessColumn = 3, ForceColumn = 5, ErrorColumn = 11;

QString cell(const QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

QStringList column(const QTableView* table, int c) {
    QStringList cells;
    for (int r = 0; r < table->model()->rowCount(); ++r) cells << cell(table, r, c);
    return cells;
}

// The force column of tavrin-report --table for these entries.
QStringList commandLineForces(const tavrin::EntryTexts& entries) {
    QStringList forces;
    for (const tavrin::CsvRow& row : commandLineTable(entries)) forces << QString::fromStdString(row.fields[14]);
    return forces;
}

// Closes every file dialog that opens, counting them: an export that was asked for.
struct FileDialogCloser : QObject {
    int closed = 0;
    QTimer timer;
    FileDialogCloser() {
        connect(&timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    dialog->reject();
                    ++closed;
                }
        });
        timer.start(20);
    }
};

} // namespace

class CompareSizesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sizesSortInCatalogueOrderWallsByThickness();
    void eachCalculateRefreshesTheOpenTable();
    void enterPicksTheRowEscCloses();
    void opensShowingEveryColumnClearOfTheBoxes();
};

void CompareSizesTest::initTestCase() {
    // The suite runs on the offscreen platform with one 1280 x 1024 screen.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
}

void CompareSizesTest::sizesSortInCatalogueOrderWallsByThickness() {
    StartedProgram program;
    program.showActive();
    program.c().lengthBox->setText(u"3"_s);
    QTableView* table = openCompare(program.form())->table();

    const auto rankOf = [](const QString& size) { return *tavrin::sizeOrderRank(size.toStdString()); };
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        table->sortByColumn(SizeColumn, order);
        const QStringList sizes = column(table, SizeColumn);
        std::vector<std::size_t> ranks;
        for (const QString& size : sizes) ranks.push_back(rankOf(size));
        if (order == Qt::DescendingOrder) std::reverse(ranks.begin(), ranks.end());
        QVERIFY2(std::is_sorted(ranks.begin(), ranks.end()), qPrintable(sizes.join(u" | "_s)));
        QVERIFY(sizes.contains(u"1 1/2"_s) && sizes.contains(u"1/2"_s) && sizes.contains(u"2 1/2"_s));
    }
    // Ascending: 1/8 ... 1, 1 1/4, 1 1/2, 2, 2 1/2, 3, never text order (1, 1 1/2, 1 1/4, 1/2, ...).
    table->sortByColumn(SizeColumn, Qt::AscendingOrder);
    QStringList distinct = column(table, SizeColumn);
    distinct.removeDuplicates();
    QCOMPARE(distinct, QStringList({u"1/8"_s, u"1/4"_s, u"3/8"_s, u"1/2"_s, u"3/4"_s, u"1"_s, u"1 1/4"_s, u"1 1/2"_s,
                                    u"2"_s, u"2 1/2"_s, u"3"_s}));

    // Walls by thickness (the wall thickness column follows), whatever their names.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        table->sortByColumn(WallColumn, order);
        std::vector<double> thickness;
        for (const QString& text : column(table, WallThicknessColumn)) thickness.push_back(text.toDouble());
        if (order == Qt::DescendingOrder) std::reverse(thickness.begin(), thickness.end());
        QVERIFY(std::is_sorted(thickness.begin(), thickness.end()));
        QVERIFY(thickness.front() < thickness.back());
    }
    table->sortByColumn(WallColumn, Qt::AscendingOrder);
    QCOMPARE(cell(table, 0, WallThicknessColumn), u"2.770"_s);
}

void CompareSizesTest::eachCalculateRefreshesTheOpenTable() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    c.sizeBox->setText(u"2"_s);
    c.wallBox->setText(u"STD"_s);
    c.lengthBox->setText(u"3"_s);
    c.deflectionBox->setText(u"5"_s);
    CompareSizesDialog* dialog = openCompare(program.form());
    const QStringList before = column(dialog->table(), ForceColumn);
    QCOMPARE(before, commandLineForces(program.form().entries()));

    // A longer pipe, calculated: the open table shows the new forces, and exports them.
    c.lengthBox->setText(u"4.5"_s);
    c.calculateButton->click();
    QCOMPARE(program.answerer.texts(), QStringList());
    const QStringList after = column(dialog->table(), ForceColumn);
    QVERIFY(after != before);
    QCOMPARE(after, commandLineForces(program.form().entries()));
    dialog->exportCsv(QString::fromStdString(tavrin::testing::inScratch("sizes.csv")));
    QVERIFY(tavrin::testing::readFile("sizes.csv").find(",4.5,") != std::string::npos);

    // A closed table is left alone until it is opened again.
    dialog->close();
    c.lengthBox->setText(u"6"_s);
    c.calculateButton->click();
    QCOMPARE(column(dialog->table(), ForceColumn), after);
}

void CompareSizesTest::enterPicksTheRowEscCloses() {
    StartedProgram program;
    program.showActive();
    TForm1& form = program.form();
    const TForm1Controls& c = form.controls();
    c.sizeBox->setText(u"1/2"_s);
    form.onSizeChanged();
    CompareSizesDialog* dialog = openCompare(form);
    QTableView* table = dialog->table();
    QSignalSpy exports(dialog->exportButton(), &QPushButton::clicked);
    FileDialogCloser closer;

    int target = -1;
    for (int r = 0; r < table->model()->rowCount() && target < 0; ++r)
        if (cell(table, r, SizeColumn) == u"2"_s && cell(table, r, WallColumn) == u"XS"_s) target = r;
    QVERIFY(target >= 0);
    table->setFocus();
    table->setCurrentIndex(table->model()->index(target, 0));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        c.sizeBox->setText(u"1/8"_s);
        QTest::keyClick(table, key);
        QCOMPARE(c.sizeBox->text(), u"2"_s);
        QCOMPARE(c.wallBox->text(), u"XS"_s);
    }
    QTest::qWait(100);
    QCOMPARE(exports.count(), 0);
    QCOMPARE(closer.closed, 0);

    // Export by its own key, Alt+E, from the table.
    QTest::keyClick(table, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(closer.closed, 1);
    QCOMPARE(exports.count(), 1);

    QVERIFY(dialog->isVisible());
    QTest::keyClick(table, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(program.answerer.texts(), QStringList());
}

void CompareSizesTest::opensShowingEveryColumnClearOfTheBoxes() {
    StartedProgram program;
    program.showActive();
    program.c().lengthBox->setText(u"3"_s);
    CompareSizesDialog* dialog = openCompare(program.form());
    QTableView* table = dialog->table();
    QTest::qWait(50); // the layout settles

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(dialog->frameGeometry()), qPrintable(QString::number(dialog->width())));
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QCOMPARE(table->horizontalScrollBar()->value(), 0);
    // No row has an error: the error column takes no width; every other column is wide enough
    // for its heading.
    QVERIFY(table->isColumnHidden(ErrorColumn));
    for (int c = 0; c < ErrorColumn; ++c) {
        QVERIFY(!table->isColumnHidden(c));
        QVERIFY2(table->columnWidth(c) >= table->horizontalHeader()->sectionSizeHint(c),
                 qPrintable(QString::number(c)));
    }
    // The size and wall boxes stay visible.
    for (QWidget* box : {static_cast<QWidget*>(program.c().sizeBox), static_cast<QWidget*>(program.c().wallBox)}) {
        const QRect global(box->mapToGlobal(QPoint(0, 0)), box->size());
        QVERIFY2(!dialog->frameGeometry().intersects(global), qPrintable(box->objectName()));
    }
    // Reopened after scrolling away, it is back at the first column and row.
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    dialog->close();
    openCompare(program.form());
    QCOMPARE(table->horizontalScrollBar()->value(), 0);
    QCOMPARE(table->verticalScrollBar()->value(), 0);

    if (const QByteArray shots = qgetenv("TAVRIN_SCREENSHOT_DIR"); !shots.isEmpty()) {
        // The whole screen (under X: with the window manager's frames), main window included.
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shots) +
                                                             u"/compare-sizes-screen.png"_s);
        table->sortByColumn(SizeColumn, Qt::DescendingOrder); // the sizes in the catalogue's order
        table->scrollToTop();
        dialog->grab().save(QString::fromLocal8Bit(shots) + u"/compare-sizes-by-size.png"_s);
    }
}

QTEST_MAIN(CompareSizesTest)
#include "test_compare_sizes.moc"
