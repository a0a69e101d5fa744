// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare Sizes dialog as a user meets it, on a 1280 x 1024 screen: the size column sorts
// in the catalogue's size order and the wall column by thickness; each Calculate refreshes an
// open table; Enter picks a row and calculates it, Esc closes, Export answers its own key and
// never Enter and writes the rows in the order on screen; it is a window of its own that opens
// beside the main window on the current size and wall, the columns an engineer reads first in
// view at any width.

#include <algorithm>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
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
#include "ui/widgets/WindowPlacement.h"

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
    void opensBesideTheMainWindowOnTheCurrentRow();
    void besideTheMainWindowInsideTheScreen_data();
    void besideTheMainWindowInsideTheScreen();
    void exportWritesTheRowsInTheOrderOnScreen();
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
        c.reportArea->clear();
        QTest::keyClick(table, key);
        QCOMPARE(c.sizeBox->text(), u"2"_s);
        QCOMPARE(c.wallBox->text(), u"XS"_s);
        // ... and calculated: the report and the results are the pipe picked's.
        const auto& snapshot = form.results().snapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->result.entries.NominalSize, std::string("2"));
        QCOMPARE(snapshot->result.entries.WallDesignation, std::string("XS"));
        QCOMPARE(snapshot->result.pipe.Identification.view(), std::string_view("XS"));
        QVERIFY(c.reportArea->toPlainText().contains(u": 5.54 mm"_s)); // the wall thickness of 2" XS
        // The refreshed table keeps the row picked as its current one.
        const int current = table->currentIndex().row();
        QCOMPARE(cell(table, current, SizeColumn), u"2"_s);
        QCOMPARE(cell(table, current, WallColumn), u"XS"_s);
        table->setCurrentIndex(table->model()->index(target, 0));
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

void CompareSizesTest::opensBesideTheMainWindowOnTheCurrentRow() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    c.sizeBox->setText(u"3"_s); // the last size, far down the table
    program.form().onSizeChanged();
    c.wallBox->setText(u"sch 40"_s); // found as the catalogue finds it, letter case aside
    c.lengthBox->setText(u"3"_s);
    CompareSizesDialog* dialog = openCompare(program.form());
    QTableView* table = dialog->table();
    QTest::qWait(50); // the layout settles

    // A window of its own: no parent, not transient for the main window, which can be raised
    // above it.
    QVERIFY(!dialog->parentWidget());
    QCOMPARE(dialog->windowType(), Qt::Window);
    QVERIFY(dialog->windowHandle() && !dialog->windowHandle()->transientParent());
    QVERIFY(!dialog->testAttribute(Qt::WA_QuitOnClose));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(dialog->geometry()), qPrintable(QString::number(dialog->width())));
    QVERIFY(dialog->width() >= dialog->firstColumnsWidth());

    // On the current size and wall, in view.
    const QModelIndex current = table->currentIndex();
    QCOMPARE(cell(table, current.row(), SizeColumn), u"3"_s);
    QCOMPARE(cell(table, current.row(), WallColumn), u"SCH 40"_s);
    QVERIFY(table->selectionModel()->isRowSelected(current.row(), {}));
    QVERIFY(table->viewport()->rect().contains(table->visualRect(current)));

    // The size, wall, stress ratio, over-stress and minimum length come first, and stay in view
    // at the narrowest width it is placed at.
    dialog->resize(dialog->firstColumnsWidth(), dialog->height());
    QTest::qWait(50);
    const QHeaderView* header = table->horizontalHeader();
    const QStringList first = {u"Size"_s, u"Wall"_s, u"Stress Ratio (%)"_s, u"Over-stress"_s, u"Min. Length (m)"_s};
    for (int shown = 0; shown < int(first.size()); ++shown) {
        const int column = header->logicalIndex(shown);
        QCOMPARE(table->model()->headerData(column, Qt::Horizontal).toString(), first[shown]);
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        QVERIFY2(header->sectionViewportPosition(column) >= 0 && right <= table->viewport()->width(),
                 qPrintable(first[shown]));
    }

    // Reopened, it is placed again, on the current row.
    c.wallBox->setText(u"STD"_s);
    dialog->close();
    openCompare(program.form());
    QCOMPARE(cell(table, table->currentIndex().row(), SizeColumn), u"3"_s);
    QCOMPARE(cell(table, table->currentIndex().row(), WallColumn), u"STD"_s);
    QCOMPARE(table->horizontalScrollBar()->value(), 0);

    if (const QByteArray shots = qgetenv("TAVRIN_SCREENSHOT_DIR"); !shots.isEmpty()) {
        // The whole screen (under X: with the window manager's frames), main window included.
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shots) +
                                                             u"/compare-sizes-screen.png"_s);
        table->sortByColumn(SizeColumn, Qt::DescendingOrder); // the sizes in the catalogue's order
        table->scrollToTop();
        dialog->grab().save(QString::fromLocal8Bit(shots) + u"/compare-sizes-by-size.png"_s);
    }
}

void CompareSizesTest::besideTheMainWindowInsideTheScreen_data() {
    // The main window's frame on a 1280 x 1000 available area, the size wanted, the least width.
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("side"); // 1 right of the main window, -1 left, 0 over part of it
    QTest::newRow("room on the right") << QRect(100, 100, 400, 300) << QSize(500, 400) << 300 << 1;
    QTest::newRow("room on the left") << QRect(800, 100, 400, 300) << QSize(500, 400) << 300 << -1;
    QTest::newRow("narrower than wanted, on the right") << QRect(100, 100, 700, 300) << QSize(900, 400) << 300 << 1;
    QTest::newRow("no room beside: over the entries' side as little as it can")
        << QRect(256, 50, 768, 530) << QSize(1240, 560) << 420 << 0;
    QTest::newRow("no room beside, more on the right: still the entries' side")
        << QRect(100, 50, 768, 530) << QSize(1240, 560) << 420 << 0;
    QTest::newRow("taller than the screen") << QRect(100, 600, 400, 300) << QSize(500, 1500) << 300 << 1;
}

void CompareSizesTest::besideTheMainWindowInsideTheScreen() {
    QFETCH(QRect, main);
    QFETCH(QSize, wanted);
    QFETCH(int, minimum);
    QFETCH(int, side);
    const QRect available(0, 0, 1280, 1000);
    const QRect placed = tavrin::ui::besideGeometry(main, available, wanted, QSize(minimum, 100));
    const QRect frame = placed.adjusted(-8, -24, 8, 8); // with a window manager's frame
    QVERIFY2(available.contains(frame),
             qPrintable(u"%1,%2 %3x%4"_s.arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    QVERIFY(placed.width() >= std::min(minimum, available.width()) && placed.width() <= wanted.width());
    QVERIFY(placed.height() <= wanted.height());
    if (side == 1) QVERIFY(frame.left() > main.right());
    if (side == -1) QVERIFY(frame.right() < main.left());
    if (side != 0) {
        // As wide as wanted, or as the room beside allows.
        const int room = side == 1 ? available.right() - main.right() : main.left() - available.left();
        QVERIFY(placed.width() == wanted.width() || placed.width() >= room - 2 * tavrin::ui::WindowFrameAllowance);
    } else {
        // At the least width, against the screen's left edge: the main window's report, on
        // its right, stays in view.
        QCOMPARE(placed.width(), minimum);
        QCOMPARE(frame.left(), available.left());
    }
    // Level with the main window's top where the screen allows.
    QVERIFY(frame.top() == main.top() || frame.bottom() == available.bottom() || frame.top() == available.top());
}

void CompareSizesTest::exportWritesTheRowsInTheOrderOnScreen() {
    StartedProgram program;
    program.showActive();
    program.c().lengthBox->setText(u"3"_s);
    program.c().deflectionBox->setText(u"5"_s);
    CompareSizesDialog* dialog = openCompare(program.form());
    QTableView* table = dialog->table();
    table->sortByColumn(ForceColumn, Qt::DescendingOrder);
    QVERIFY(table->currentIndex().isValid()); // it opened on the current size and wall
    const QString picked = cell(table, table->currentIndex().row(), SizeColumn) + u'|' +
                           cell(table, table->currentIndex().row(), WallColumn);
    // In the units shown, with their column names: metric, then US customary from the units box,
    // the sort and the row picked kept.
    for (const auto& [index, forceName] :
         {std::pair{0, "deflection_force_kgf"}, std::pair{1, "deflection_force_lbf"}}) {
        dialog->unitsBox()->setCurrentIndex(index);
        QCOMPARE(cell(table, table->currentIndex().row(), SizeColumn) + u'|' +
                     cell(table, table->currentIndex().row(), WallColumn),
                 picked);
        const QString path = QString::fromStdString(tavrin::testing::inScratch("sizes.csv"));
        dialog->exportCsv(path);
        const std::vector<tavrin::CsvRow> rows = tavrin::parseCsv(tavrin::testing::readFile("sizes.csv"));
        QCOMPARE(int(rows.size()), table->model()->rowCount() + 1); // the header, then the rows
        QCOMPARE(rows[0].fields[14], std::string(forceName));
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            QCOMPARE(QString::fromStdString(rows[std::size_t(r) + 1].fields[0]), cell(table, r, SizeColumn));
            QCOMPARE(QString::fromStdString(rows[std::size_t(r) + 1].fields[14]), cell(table, r, ForceColumn));
        }
        // Not the table's own order: the forces descend.
        const tavrin::CsvRow tableFirst = commandLineTable(program.form().entries())[0];
        QVERIFY(rows[1].fields[0] + '|' + rows[1].fields[1] != tableFirst.fields[0] + '|' + tableFirst.fields[1]);
    }
}

QTEST_MAIN(CompareSizesTest)
#include "test_compare_sizes.moc"
