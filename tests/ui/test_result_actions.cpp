// SPDX-License-Identifier: GPL-3.0-or-later
// The report's context menu on the real window: its actions follow the last successful
// calculation, Copy Report, the worked calculation, the Compare dialog (the command line's
// table, numeric sorting, over-stress in words and red, double-click picks, CSV export), the
// sheet actions without their module, and the entry boxes' accessible names.

#include <algorithm>
#include <functional>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include "CompareSupport.h"
#include "UiTestSupport.h"
#include "calculation/Calculation.h"
#include "calculation/WorkedStepText.h"
#include "cli/TableMode.h"
#include "data/Entries.h"
#include "runtime/Csv.h"
#include "ui/results/CompareSizesDialog.h"
#include "ui/results/ResultActions.h"
#include "ui/results/SheetDetailsDialog.h"
#include "ui/results/WorkedCalculationDialog.h"

using namespace uitest;
using tavrin::testing::readFile;

namespace {

// A 2" STD pipe, 3 m long, bent 5 mm at the tip: well within the allowable stress.
void enterModestPipe(const TForm1Controls& c) {
    // Only these four entries are set and the other boxes keep what they hold, so a test that
    // wants another length or deflection must change it after this call.
    c.sizeBox->setText(u"2"_s);
    c.wallBox->setText(u"STD"_s);
    c.lengthBox->setText(u"3"_s);
    c.deflectionBox->setText(u"5"_s);
}

// Sheet Details and Calculation Package are also in the menu but are left out here, because the
// tests expect this list, Compare Sizes apart, to be disabled until a calculation succeeds.
QList<QAction*> sixActions(const ResultActions& r) {
    return {r.copyReport(), r.saveSheet(), r.print(), r.workedCalculation(), r.compareSizes(), r.spanChart()};
}

// Reads through the view's own model, so `row` counts the rows as they are sorted at that moment.
// A cell without data gives an empty string.
QString cell(const QTableView* table, int row, int column, int role = Qt::DisplayRole) {
    return table->model()->index(row, column).data(role).toString();
}

// The displayed texts of one row in column order, to be compared as a whole with an expected row
// or with the same row before a sort.
QStringList rowOf(const QTableView* table, int row) {
    QStringList cells;
    for (int column = 0; column < table->model()->columnCount(); ++column) cells << cell(table, row, column);
    return cells;
}

// Runs `key` on `focus` and answers the report's context menu that it opens: `choose` gets the
// menu (and may trigger one of its actions), which is then closed. Returns the menu's texts,
// empty when no menu opened.
QStringList withReportMenu(QWidget* focus, int key, Qt::KeyboardModifiers modifiers,
                           const std::function<void(QMenu*)>& choose = {}) {
    // Filled from inside the timer's call, while the key press below has not yet returned.
    QStringList texts;
    // The menu has to be answered while keyClick is still running, since the texts are returned
    // straight after it. The timer goes on firing inside the menu's event loop, where code placed
    // after keyClick could not run.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Another popup, or none yet, is left alone and the polling goes on.
        if (!menu || menu->objectName() != u"ReportMenu"_s) return;
        // Stopped before `choose` runs: an action that opens an event loop of its own would
        // otherwise let the timer fire again and answer the same menu twice.
        poll.stop();
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        // The menu is still open here, so its actions exist and can be triggered.
        if (choose) choose(menu);
        // Closing the menu ends its event loop, which lets the key press return to the caller.
        menu->close();
    });
    // Started before the key is sent, because nothing after the key press runs until the menu is
    // gone.
    poll.start();
    QTest::keyClick(focus, Qt::Key(key), modifiers);
    return texts;
}

// Finds a window by object name among the visible ones, so a dialog that was closed but still
// exists does not count. Gives null when there is none, which lets callers poll it with
// QTRY_VERIFY.
QWidget* topLevel(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName && w->isVisible()) return w;
    return nullptr;
}

} // namespace

// Each test starts a program of its own, so no test relies on the entries or the calculation of
// another. The clipboard belongs to the whole process, and a test that reads it must put something
// there first.
class ResultActionsTest : public QObject {
    Q_OBJECT
private slots:
    void actionsFollowTheLastSuccessfulCalculation();
    void copyReportFromAnyControl();
    void workedCalculationShowsTheSnapshotsSteps();
    void workedStepsWrapWithAHangingIndent();
    void compareRowsAreTheCommandLinesTable();
    void compareSortsNumbersAsNumbers();
    void compareMarksOverStressInWordsAndRed();
    void doubleClickPicksSizeAndWall();
    void exportWritesTheCommandLinesCsv();
    void sheetActionsShowTheLoadersError();
    void entryBoxesHaveAccessibleNames();
    // Qt Test calls the slot with the _data suffix first, then runs the test of the same name once
    // for each row it made.
    void keysBeforeACalculationSayThereIsNone_data();
    void keysBeforeACalculationSayThereIsNone();
    void viewsHaveKeysOfTheirOwn();
    void oneSpanChartOfItsOwnFollowsEachCalculation();
    void shiftF10OpensTheReportMenu_data();
    void shiftF10OpensTheReportMenu();
    void reportDescribesTheVerdictInWords();
    void compareSortsFromTheKeyboard();
};

// Takes one window through four states in order: nothing calculated, a failed calculation, a
// successful one, and a failure after the success. The last step compares with the snapshot taken
// in the third, so the order cannot be changed.
void ResultActionsTest::actionsFollowTheLastSuccessfulCalculation() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    ResultActions& results = program.form().results();

    // The report's own Copy and Select All come first, then the six actions, then the window's.
    const std::unique_ptr<QMenu> menu(results.contextMenu(QPoint(5, 5)));
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    // Eleven entries are the program's own, and at least Copy and Select All stand before them,
    // which makes 13 the least.
    QVERIFY2(texts.size() >= 13, qPrintable(texts.join(u", "_s)));
    // Everything before the last eleven texts is the report's standard menu. It is searched for a
    // word, not compared whole, because Qt's texts can carry mnemonics and key hints.
    QVERIFY(texts.mid(0, texts.size() - 11).join(u" "_s).contains(u"Copy"_s));
    QVERIFY(texts.mid(0, texts.size() - 11).join(u" "_s).contains(u"Select All"_s));
    QCOMPARE(texts.mid(texts.size() - 11),
             QStringList({u"Copy Report"_s, u"Save Calculation Sheet..."_s, u"Print..."_s, u"Sheet Details..."_s,
                          u"Calculation Package..."_s, u"Worked Calculation..."_s, u"Compare Sizes..."_s,
                          u"Span Chart..."_s, u"Open Entries..."_s, u"Save Entries As..."_s, u"Nomenclature..."_s}));

    // Shortcuts, each its own, none of them a key the window already gives a meaning.
    QCOMPARE(results.copyReport()->shortcut(), QKeySequence(u"Ctrl+Shift+C"_s));
    QCOMPARE(results.saveSheet()->shortcut(), QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(results.print()->shortcut(), QKeySequence(u"Ctrl+P"_s));
    // Gathers the shortcuts seen so far. Qt does not trigger an action whose key is shared with
    // another active one, so a duplicate would silence both.
    QList<QKeySequence> keys;
    for (const QAction* a : program.form().actions()) {
        if (a->shortcut().isEmpty()) continue;
        QVERIFY2(!keys.contains(a->shortcut()), qPrintable(a->shortcut().toString()));
        keys << a->shortcut();
        for (const char* key : {"Return", "Enter", "Esc", "Alt+L", "Shift+F10"})
            QVERIFY(a->shortcut() != QKeySequence(QString::fromLatin1(key)));
    }
    for (const QAction* a : sixActions(results)) {
        // A shortcut works only while its action belongs to a widget. Being in a context menu that
        // is built on demand would not be enough, so each action must be on the form itself. The
        // cast is there because the list holds non-const pointers.
        QVERIFY(program.form().actions().contains(const_cast<QAction*>(a))); // the whole window's
        QVERIFY2(!a->shortcut().isEmpty(), qPrintable(a->text()));
    }

    // Before a calculation only Compare Sizes (the entries as they are) can run.
    for (QAction* a : sixActions(results)) QCOMPARE(a->isEnabled(), a == results.compareSizes());

    // A failed calculation enables nothing.
    c.sizeBox->setText(u"2"_s);
    // A wall that the calculation cannot find makes it fail with a message, with no earlier
    // success to fall back on, so the snapshot must still be empty.
    c.wallBox->setText(u"no such wall"_s);
    c.calculateButton->click();
    QCOMPARE(program.answerer.texts(), QStringList({u"Error in input data."_s}));
    QVERIFY(!results.snapshot());
    QVERIFY(!results.copyReport()->isEnabled());

    enterModestPipe(c);
    c.calculateButton->click();
    for (QAction* a : sixActions(results)) QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    QVERIFY(results.snapshot());
    // A copy, not a reference, so that the comparison after the next failure is with the lines as
    // they were at this moment.
    const std::vector<std::string> first = results.snapshot()->reportLines;
    // The snapshot holds the entry as the text that was typed, "3", not as a number.
    QCOMPARE(results.snapshot()->result.entries.PipeLength, std::string("3"));

    // A later failure keeps the last success, whatever the boxes show now.
    c.lengthBox->setText(u"abc"_s);
    c.calculateButton->click();
    // The answerer keeps every text since the program started: the first failure and this one make
    // 2.
    QCOMPARE(program.answerer.texts().size(), 2);
    QVERIFY(results.copyReport()->isEnabled());
    QCOMPARE(results.snapshot()->reportLines, first);
    // The length box shows "abc" by now, so "3" can only come from the kept snapshot.
    QCOMPARE(results.snapshot()->result.entries.PipeLength, std::string("3"));
}

// Presses the shortcut with the focus in two different controls and compares the clipboard with
// the report's lines. The report has a copy command of its own, so it is tried as well as an
// ordinary edit box.
void ResultActionsTest::copyReportFromAnyControl() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    enterModestPipe(c);
    c.calculateButton->click();
    QGuiApplication::clipboard()->clear();

    // The shortcut from an edit box, then from the report itself.
    const QList<QWidget*> focuses = {c.allowableStressBox, c.reportArea};
    for (QWidget* focus : focuses) {
        // A known text is put there in each round. Without it, a shortcut that did nothing in the
        // second round would pass on what the first round had copied.
        QGuiApplication::clipboard()->setText(u"before"_s);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(copied.size(), 28); // 27 lines, each ended
        // The text ends with a line break, so splitting it gives an empty 28th part after the 27
        // lines.
        QCOMPARE(copied.back(), QString());
        QCOMPARE(copied.mid(0, 27), memoLines(c.reportArea));
    }
}

// Builds the expected steps by running the same entries through the calculation core, then
// compares them line by line with what the dialog shows.
void ResultActionsTest::workedCalculationShowsTheSnapshotsSteps() {
    StartedProgram program({"2", "Stainless Steel", "TP316", "SCH 10S", "25", "0.2", "1.1", "4", "10", "193", "100"});
    program.showActive();
    TForm1& form = program.form();
    form.controls().calculateButton->click();
    QCOMPARE(program.answerer.texts(), QStringList());

    // The same entries through the core, with its worked steps.
    tavrin::ProgramState state;
    // Taken from the window's own calculation, so that both texts write their numbers with the
    // same separator whatever the locale is.
    state.decimalSeparator = form.results().snapshot()->result.decimalSeparator;
    tavrin::WorkedSteps steps;
    tavrin::testing::RecordingSink messages;
    const auto result = tavrin::Calculate(state, program.dir.catalogue(), form.entries(), true, messages, &steps);
    QVERIFY(result);
    QStringList expected;
    // The step lines are UTF-8 and hold signs such as ÷, √ and δ; reading them as Latin-1 would
    // turn each into several wrong characters.
    for (const std::string& line : tavrin::workedStepLines(result->steps, state.decimalSeparator))
        expected << QString::fromUtf8(line.c_str());
    // Keeps the comparison below from passing on two empty or nearly empty lists.
    QVERIFY(expected.size() > 20);
    QVERIFY(expected.join(u"\n"_s).contains(u"÷"_s));
    // The minimum length comes last, with its root and absolute value.
    QVERIFY(expected.back().startsWith(
        u"Lmin [m] minimum length for the allowable stress: Lmin = √((((E × 3) × |δ|) × OD) ÷ (σa × 2)) = √("_s));

    form.results().workedCalculation()->trigger();
    WorkedCalculationDialog* dialog = form.results().workedDialog();
    QVERIFY(dialog && dialog->isVisible());
    // Lines wrapped on the screen add no line breaks to the plain text, so each step is still one
    // line here.
    QCOMPARE(dialog->text()->toPlainText().split(u'\n'), expected);
    QVERIFY(dialog->text()->isReadOnly());
    QVERIFY(dialog->text()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // QFontInfo tells which font is really used, while QFont would only repeat the one asked for.
    QVERIFY(QFontInfo(dialog->text()->font()).fixedPitch());
    // Copyable: select all and copy puts the steps on the clipboard.
    dialog->text()->selectAll();
    dialog->text()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n'), expected);
}

// Checks the layout as it is drawn, not the text: each step must end inside the view, and the
// wrapped lines must be indented.
void ResultActionsTest::workedStepsWrapWithAHangingIndent() {
    StartedProgram program({"2", "Stainless Steel", "TP316", "SCH 10S", "25", "0.2", "1.1", "4", "10", "193", "100"});
    program.showActive();
    TForm1& form = program.form();
    form.controls().calculateButton->click();
    form.results().workedCalculation()->trigger();
    WorkedCalculationDialog* dialog = form.results().workedDialog();
    // The lines are measured below, which needs the window shown at its real size, so the test
    // waits until it is exposed.
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    QTextEdit* text = dialog->text();

    // At the default size: no sideways scrolling, and each step's end (its result) in view.
    QVERIFY(!text->horizontalScrollBar()->isVisible());
    // A scroll bar can be hidden by its policy while the text still runs past the edge, so its
    // range is checked as well: 0 means there is nothing to scroll to.
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    const int width = text->viewport()->width();
    int wrapped = 0;
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        // The cursor is placed at the end of the step, and its rectangle is in the viewport's
        // coordinates, so it compares directly with the viewport's width.
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        QVERIFY2(text->cursorRect(end).right() <= width, qPrintable(block.text()));
        const QTextLayout* layout = block.layout();
        // A step that fits on one line has no continuation line to check.
        if (layout->lineCount() < 2) continue;
        ++wrapped;
        // A hanging indent: the continuation lines stand in from the step's first line.
        for (int i = 1; i < layout->lineCount(); ++i)
            QVERIFY2(layout->lineAt(i).x() > layout->lineAt(0).x() + 10, qPrintable(block.text()));
    }
    // Without this count the indent check would pass when no step wrapped at all.
    QVERIFY(wrapped >= 3); // the long steps (second moment, weights) do wrap

    // A picture is saved only when the variable names a folder; an ordinary run writes none.
    if (const QByteArray shots = qgetenv("TAVRIN_SCREENSHOT_DIR"); !shots.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(shots) + u"/worked-calculation.png"_s);
}

// Compares the dialog with the command line's table cell by cell, so a difference in values,
// rounding, row order or number of rows is noticed.
void ResultActionsTest::compareRowsAreTheCommandLinesTable() {
    StartedProgram program;
    program.showActive();
    TForm1& form = program.form();
    enterModestPipe(form.controls());
    CompareSizesDialog* dialog = openCompare(form);
    QVERIFY(dialog);
    QCOMPARE(program.answerer.texts(), QStringList());

    const std::vector<tavrin::CsvRow> expected = commandLineTable(form.entries());
    const QTableView* table = dialog->table();
    QCOMPARE(table->model()->rowCount(), int(expected.size()));
    // Ensures that there is a real catalogue to compare, not two short or empty tables that happen
    // to agree.
    QVERIFY(expected.size() > 20);
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        // The dialog leaves out the case's entries, which are the same on every row.
        const std::vector<std::string>& fields = expected[std::size_t(r)].fields;
        // The command line's row starts with size and wall, goes on with the other entries and
        // ends with the results. With eleven entries this is 9: fields 2 to 10 are dropped, and
        // field 11 becomes the dialog's column 2.
        const std::size_t entryColumns = tavrin::EntryTexts::Count - 2; // all but size and wall
        QStringList want;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (i < 2 || i >= 2 + entryColumns) want << QString::fromLatin1(fields[i].c_str());
        QCOMPARE(rowOf(table, r), want);
    }
    QCOMPARE(table->model()->headerData(CompareSizesDialog::OverStressColumn, Qt::Horizontal).toString(),
             u"Over-stress"_s);
    // The heading carries the unit, here metres, before anything is chosen in the dialog's units
    // box.
    QCOMPARE(table->model()->headerData(10, Qt::Horizontal).toString(), u"Min. Length (m)"_s);
}

// Sorts by a weight column in both directions and shows that the order is that of the values, not
// of the texts.
void ResultActionsTest::compareSortsNumbersAsNumbers() {
    StartedProgram program;
    program.showActive();
    TForm1& form = program.form();
    enterModestPipe(form.controls());
    QTableView* table = openCompare(form)->table();

    constexpr int TotalWeight = 4;
    table->sortByColumn(TotalWeight, Qt::AscendingOrder);
    QStringList texts;
    std::vector<double> numbers;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        texts << cell(table, r, TotalWeight);
        numbers.push_back(texts.back().toDouble());
    }
    QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
    // The weights have one and two digits before the point, so text order would differ.
    QStringList asText = texts;
    // As text "10.5" comes before "9.5", as numbers after it. If the two orders were the same
    // here, the check above could not tell them apart.
    asText.sort();
    QVERIFY(asText != texts);

    table->sortByColumn(TotalWeight, Qt::DescendingOrder);
    // Turned round, the first row must hold the greatest weight, which was the last one of the
    // ascending order.
    QCOMPARE(cell(table, 0, TotalWeight).toDouble(), numbers.back());
}

// Opens the comparison for a deflection and for its opposite, and checks on each row that the
// word, the colour and the limit agree.
void ResultActionsTest::compareMarksOverStressInWordsAndRed() {
    StartedProgram program;
    program.showActive();
    TForm1& form = program.form();
    // 2 m bent 20 mm: the 60.3 mm pipes are over-stressed (94 MPa), the 30 mm ones are not (47).
    const TForm1Controls& c = form.controls();
    // The stress is E × 3 × δ × OD ÷ (2 × L²). With a modulus of 207 GPa, 20 mm over 2000 mm gives
    // 207000 × 3 × 20 × 60.3 ÷ 8000000 = 93.6 MPa for the larger pipe and 46.6 MPa for an outside
    // diameter of 30 mm.
    c.lengthBox->setText(u"2"_s);
    // Bent the other way, the same pipes are over-stressed: the magnitude of the ratio counts.
    std::vector<QStringList> overStressed;
    for (const QString& deflection : {u"20"_s, u"-20"_s}) {
        c.deflectionBox->setText(deflection);
        // The comparison is opened again in each round, after the box has changed, so that the
        // table is made from the new deflection.
        const QTableView* table = openCompare(form)->table();
        QStringList over;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const bool yes = cell(table, r, CompareSizesDialog::OverStressColumn) == u"yes"_s;
            // The column may hold "yes" or "no" and nothing else; an empty cell fails here instead
            // of counting as not over-stressed.
            QVERIFY(yes || cell(table, r, CompareSizesDialog::OverStressColumn) == u"no"_s);
            QCOMPARE(cell(table, r, CompareSizesDialog::OverStressColumn + 1).isEmpty(), false);
            for (int column = 0; column < table->model()->columnCount(); ++column)
                QCOMPARE(isRed(table->model()->index(r, column).data(Qt::ForegroundRole).value<QColor>()), yes);
            // Size and wall together name the pipe, so the two rounds can be compared pipe by
            // pipe.
            if (yes) over << cell(table, r, 0) + u' ' + cell(table, r, 1);
        }
        // Both kinds of row must be present, or the colour would have been checked in one
        // direction only.
        QVERIFY(!over.isEmpty());
        QVERIFY(over.size() < table->model()->rowCount());
        overStressed.push_back(over);
    }
    // The lists are compared in order, so the sign may change neither which pipes are marked nor
    // where they stand.
    QCOMPARE(overStressed[1], overStressed[0]);
}

// Starts from another size, so that the pick has to change the size, the wall and the list of
// walls.
void ResultActionsTest::doubleClickPicksSizeAndWall() {
    StartedProgram program;
    program.showActive();
    TForm1& form = program.form();
    const TForm1Controls& c = form.controls();
    c.sizeBox->setText(u"1/2"_s);
    // Called directly, so that the wall list is surely the one for 1/2 before the pick is made.
    form.onSizeChanged();
    // This list has no XS. Its presence in the later list shows that the pick filled the walls
    // again for the new size.
    QCOMPARE(itemsOf(c.wallBox), QStringList({u"STD"_s, u"SCH 10S"_s, u"SCH 40"_s, u"2.77"_s, u"3.00"_s}));

    QTableView* table = openCompare(form)->table();
    QModelIndex target;
    // Looks for the row by its contents, since its number depends on the catalogue, and stops at
    // the first match.
    for (int r = 0; r < table->model()->rowCount() && !target.isValid(); ++r)
        if (cell(table, r, 0) == u"2"_s && cell(table, r, 1) == u"XS"_s) target = table->model()->index(r, 0);
    QVERIFY(target.isValid());
    // A row outside the view has its rectangle outside the viewport too, and a click there would
    // miss it.
    table->scrollTo(target);
    const QPoint at = table->visualRect(target).center();
    // The first click of a double-click, then the second (QTest's double-click sends only that).
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);

    QCOMPARE(c.sizeBox->text(), u"2"_s);
    // The click was on the size column, yet the wall comes along: the whole row is picked, not the
    // one cell.
    QCOMPARE(c.wallBox->text(), u"XS"_s);
    QCOMPARE(itemsOf(c.wallBox),
             QStringList({u"STD"_s, u"XS"_s, u"SCH 10S"_s, u"SCH 40"_s, u"SCH 80"_s, u"2.77"_s, u"3.91"_s, u"5.54"_s}));
    QCOMPARE(program.answerer.texts(), QStringList());
}

// The exported file must equal the command line's output byte for byte, line ends and heading
// included.
void ResultActionsTest::exportWritesTheCommandLinesCsv() {
    StartedProgram program;
    program.showActive();
    TForm1& form = program.form();
    enterModestPipe(form.controls());
    CompareSizesDialog* dialog = openCompare(form); // in the table's own order, as the command line's

    std::string expected;
    commandLineTable(form.entries(), &expected);
    // The path is given directly, so no file dialog opens and needs an answer.
    dialog->exportCsv(QString::fromStdString(program.dir.file("sizes.csv")));
    QCOMPARE(readFile("sizes.csv"), expected);
}

// Runs only where the sheet module cannot be loaded. The text that the loader gives here is the
// one that both actions must show.
void ResultActionsTest::sheetActionsShowTheLoadersError() {
    QString error;
    if (tavrin::ui::sheetModule(&error))
        QSKIP("the sheet module is present in this build; its own suite covers the sheet");
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    enterModestPipe(c);
    c.calculateButton->click();
    // Sent to an edit box, not to the report, to show that the key belongs to the whole window.
    QTest::keyClick(c.fluidDensityBox, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(program.form().results().sheetDetailsDialog());
    program.form().results().sheetDetailsDialog()->accept(); // asked before the module is needed
    // The chart asks for no details first, so its error follows at once and makes the second box.
    program.form().results().spanChart()->trigger();
    QCOMPARE(program.answerer.boxes.size(), std::size_t(2));
    for (const SeenBox& box : program.answerer.boxes) {
        QCOMPARE(box.title, Title);
        QCOMPARE(box.text, error);
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
}

void ResultActionsTest::entryBoxesHaveAccessibleNames() {
    StartedProgram program;
    // Goes through the program's own table of entries, so an entry added there is checked too.
    // Names and captions are passed with their lengths, which needs no closing zero.
    for (const tavrin::Entry& entry : tavrin::Entries) {
        const auto* control = program.form().findChild<QWidget*>(
            QString::fromLatin1(entry.control.data(), qsizetype(entry.control.size())));
        QVERIFY(control);
        QCOMPARE(control->accessibleName(), QString::fromLatin1(entry.caption.data(), qsizetype(entry.caption.size())));
    }
}

// One row for each key that needs a calculation. Compare Sizes has no row, since it works from the
// entries as they are.
void ResultActionsTest::keysBeforeACalculationSayThereIsNone_data() {
    // The column's name and type must match the QFETCH in the test, or the test stops there.
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Copy Report") << QKeySequence(u"Ctrl+Shift+C"_s);
    QTest::newRow("Save Calculation Sheet") << QKeySequence(u"Ctrl+S"_s);
    QTest::newRow("Print") << QKeySequence(u"Ctrl+P"_s);
    QTest::newRow("Worked Calculation") << QKeySequence(u"Ctrl+Shift+W"_s);
    QTest::newRow("Span Chart") << QKeySequence(u"Ctrl+Shift+H"_s);
}

void ResultActionsTest::keysBeforeACalculationSayThereIsNone() {
    QFETCH(QKeySequence, key);
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    // The focus is set first, because the key sequence is sent to the given widget and shortcuts
    // depend on the active window.
    const auto press = [&](QWidget* focus) {
        focus->setFocus();
        QTest::keySequence(focus, key);
    };

    // From a box and from the report, before any calculation and after a failed one: a short
    // message, captioned with the program's title.
    press(c.lengthBox);
    c.sizeBox->setText(u"2"_s);
    c.wallBox->setText(u"no such wall"_s);
    c.calculateButton->click();
    program.showActive(); // again, after the error box
    press(c.reportArea);
    // Three messages in this order: the key from the box, the failed calculation, and the key from
    // the report.
    QCOMPARE(program.answerer.texts(), QStringList({ResultActions::noCalculationMessage(), u"Error in input data."_s,
                                                    ResultActions::noCalculationMessage()}));
    // Boxes 0 and 2 are the answers to the key. Box 1 is the calculation's own error and is not
    // looked at here.
    for (int i : {0, 2}) {
        QCOMPARE(program.answerer.boxes[std::size_t(i)].title, Title);
        QCOMPARE(program.answerer.boxes[std::size_t(i)].icon, QMessageBox::Information);
    }

    // After a calculation the key is the action's again: no message.
    enterModestPipe(c);
    c.calculateButton->click();
    // Emptied, so that the check at the end sees only what the next key press brings up.
    program.answerer.clear();
    QAction* action = nullptr;
    for (QAction* a : program.form().actions())
        if (a->shortcut() == key) action = a;
    QVERIFY(action && action->isEnabled());
    // Copy Report and Worked Calculation are also pressed to see them act. For the other rows the
    // test ends with the action being enabled.
    if (key == QKeySequence(u"Ctrl+Shift+C"_s) || key == QKeySequence(u"Ctrl+Shift+W"_s)) {
        // The spy counts the signal itself, so a key that was swallowed without a message would
        // fail as well.
        QSignalSpy triggered(action, &QAction::triggered);
        program.showActive();
        press(c.lengthBox);
        QCOMPARE(triggered.size(), 1);
        QVERIFY(program.answerer.boxes.empty());
    }
}

// Opens the three views one after another from the same edit box, each by its key alone, with no
// menu or mouse.
void ResultActionsTest::viewsHaveKeysOfTheirOwn() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    enterModestPipe(c);
    c.calculateButton->click();

    c.lengthBox->setFocus();
    QTest::keyClick(c.lengthBox, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(program.form().results().workedDialog());
    QVERIFY(program.form().results().workedDialog()->isVisible());

    // The dialog just opened may have become the active window, and the main window's shortcuts
    // answer only while that one is active.
    QApplication::setActiveWindow(&program.form());
    c.lengthBox->setFocus();
    QTest::keyClick(c.lengthBox, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(program.form().results().compareDialog());
    QVERIFY(program.form().results().compareDialog()->isVisible());

    QApplication::setActiveWindow(&program.form());
    c.lengthBox->setFocus();
    QTest::keyClick(c.lengthBox, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    // Polled, because the chart may appear only after the key press has returned.
    QTRY_VERIFY(topLevel(u"SpanChartDialog"_s));
    QVERIFY(program.answerer.boxes.empty());
}

// Follows one chart window through a second opening, a change of units and a new calculation. It
// must stay the same window throughout.
void ResultActionsTest::oneSpanChartOfItsOwnFollowsEachCalculation() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    enterModestPipe(c);
    c.calculateButton->click();
    // Counts the visible charts, each true condition adding 1, because a search for the first
    // match would not notice a second one.
    const auto spanCharts = [] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += w->objectName() == u"SpanChartDialog"_s && w->isVisible();
        return count;
    };

    // Ctrl+Shift+H twice: one span chart, raised the second time.
    for (int press = 0; press < 2; ++press) {
        QApplication::setActiveWindow(&program.form());
        c.lengthBox->setFocus();
        QTest::keyClick(c.lengthBox, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(topLevel(u"SpanChartDialog"_s));
        QCOMPARE(spanCharts(), 1);
    }
    // Kept for the comparison after the next calculation, which must update this window and not
    // put another in its place.
    QWidget* chart = topLevel(u"SpanChartDialog"_s);
    // A window of its own beside the main window, which can be raised above it.
    QVERIFY(!chart->parentWidget());
    QCOMPARE(chart->windowType(), Qt::Window);
    // A transient parent would let the window manager keep the chart above the main window, so the
    // absence of a parent widget alone does not settle it.
    QVERIFY(chart->windowHandle() && !chart->windowHandle()->transientParent());
    // Qt ends the program when the last window with this attribute closes. Without it, a chart
    // left open does not keep the program running after the main window is closed.
    QVERIFY(!chart->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(chart->screen()->availableGeometry().contains(chart->geometry()));

    // A successful Calculate shows the new entries in the open chart.
    const auto atEntered = [&chart] {
        // The label is looked up at each call, so the text is the one shown now. A missing label
        // gives an empty text, which fails the first check on it.
        auto* label = chart->findChild<QLabel*>(u"EnteredLengthValues"_s);
        return label ? label->text() : QString();
    };
    const QString before = atEntered();
    QVERIFY(before.startsWith(u"At the entered length: length "_s));
    QVERIFY(before.contains(u" m; "_s));
    // ... in the units its box shows, not those it opened in.
    auto* units = chart->findChild<QComboBox*>(u"Units"_s);
    QVERIFY(units);
    // The second choice is feet, as the check after it confirms.
    units->setCurrentIndex(1);
    const QString inFeet = atEntered();
    QVERIFY2(inFeet.contains(u" ft; "_s), qPrintable(inFeet));
    c.lengthBox->setText(u"4.5"_s);
    c.calculateButton->click();
    QVERIFY(program.answerer.boxes.empty());
    QCOMPARE(topLevel(u"SpanChartDialog"_s), chart);
    QCOMPARE(units->currentIndex(), 1);
    // The text has to differ, since the length went from 3 m to 4.5 m, and still has to be in
    // feet, since the units box was not touched.
    QVERIFY2(atEntered() != inFeet && atEntered().contains(u" ft; "_s), qPrintable(atEntered()));
}

// The rows give object names, one for each kind of control, because each kind handles keys in its
// own way.
void ResultActionsTest::shiftF10OpensTheReportMenu_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("from an edit box") << u"Edit5"_s;
    QTest::newRow("from a combo box") << u"ComboBox1"_s;
    QTest::newRow("from the report") << u"Memo1"_s;
    QTest::newRow("from a button") << u"Button2"_s;
}

void ResultActionsTest::shiftF10OpensTheReportMenu() {
    QFETCH(QString, focus);
    StartedProgram program;
    program.showActive();
    auto* control = program.form().findChild<QWidget*>(focus);
    control->setFocus();

    // The menu, and from it the nomenclature without the mouse.
    const QStringList texts = withReportMenu(control, Qt::Key_F10, Qt::ShiftModifier, [](QMenu* menu) {
        // Triggered from inside the open menu; the helper closes the menu afterwards.
        for (QAction* a : menu->actions())
            if (a->text() == u"Nomenclature..."_s) a->trigger();
    });
    QVERIFY2(texts.contains(u"Copy Report"_s), qPrintable(texts.join(u", "_s)));
    QVERIFY(texts.contains(u"Nomenclature..."_s));
    QTRY_VERIFY(program.w.nomenclatureDialog->isVisible());
    // While the nomenclature is open the main window takes no input, and Escape gives it back.
    QVERIFY(!program.form().takesInput());
    QTest::keyClick(program.w.nomenclatureDialog.get(), Qt::Key_Escape);
    QVERIFY(program.form().takesInput());
}

// Checks that a screen reader is told the same verdict as the colour shows, and that it is
// replaced at each successful calculation.
void ResultActionsTest::reportDescribesTheVerdictInWords() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    QCOMPARE(c.reportArea->accessibleDescription(), QString());

    // Within, then over the allowable stress (a large tip deflection), then within again. The
    // figure is the report's stress ratio.
    struct Case {
        const char* deflection;
        bool over;
    };
    // The verdict goes back and forth, so a description left over from the round before is
    // noticed. With a modulus of 207 GPa, 5 mm over 3 m gives a 60.3 mm pipe about 10 MPa, and 500
    // mm a hundred times that.
    for (const Case& k :
         {Case{"5", false}, Case{"500", true}, Case{"5", false}, Case{"-500", true}, Case{"-5", false}}) {
        // This sets the deflection to 5 again, so the case's own value has to be entered after it.
        enterModestPipe(c);
        c.deflectionBox->setText(QString::fromLatin1(k.deflection));
        c.calculateButton->click();
        // The tenth line of the report. value() gives an empty string for a short report, so the
        // next check fails instead of the program.
        const QString ratioLine = memoLines(c.reportArea).value(9);
        QVERIFY(ratioLine.startsWith(u"Stress ratio"_s));
        // Takes what follows the first "= ", which is the figure as printed with its sign, so the
        // expected sentence needs no rounding of its own.
        const QString ratio = ratioLine.section(u"= "_s, 1);
        // The same line must be red exactly when the pipe is over-stressed; the index matches the
        // one read above.
        QCOMPARE(redLines(c.reportArea)[9], k.over);
        QCOMPARE(c.reportArea->accessibleDescription(),
                 k.over ? u"Stress ratio %1 %: over-stressed, the bending stress reaches or exceeds the allowable "
                          u"stress%2."_s.arg(ratio, ratio.startsWith(u'-') ? u" in magnitude"_s : QString())
                        : u"Stress ratio %1 %: within the allowable stress."_s.arg(ratio));
    }
    // A failed calculation leaves the report, and its description, as they were.
    const QString before = c.reportArea->accessibleDescription();
    // A length that is no number makes the calculation fail while a report is already on show.
    c.lengthBox->setText(u"abc"_s);
    c.calculateButton->click();
    QCOMPARE(c.reportArea->accessibleDescription(), before);
}

// Sorts the table without the mouse, returns to the first order, and last checks that the two
// controls follow a sort made on the table.
void ResultActionsTest::compareSortsFromTheKeyboard() {
    StartedProgram program;
    program.showActive();
    enterModestPipe(program.c());
    CompareSizesDialog* dialog = openCompare(program.form());
    QVERIFY(dialog);
    // The focus moves with Tab only in the active window, and focusWidget() below reports that
    // window's control.
    QApplication::setActiveWindow(dialog);
    QTableView* table = dialog->table();
    const int rows = table->model()->rowCount();
    QVERIFY(rows > 3);
    // Each row joined to one text, taken before any sort, as the order to return to at the end.
    QStringList tableOrder;
    for (int r = 0; r < rows; ++r) tableOrder << rowOf(table, r).join(u'|');

    // Tab leaves the table for the sort list, the order box, the units box and the buttons.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->sortColumnBox()));
    QTest::keyClick(dialog->sortColumnBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->descendingBox()));
    QTest::keyClick(dialog->descendingBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->unitsBox()));
    QTest::keyClick(dialog->unitsBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->exportButton()));

    // Down the list to the stress ratio: sorted by it, ascending; Space on the order box: descending.
    constexpr int RatioColumn = 8;
    // The list's first entry is the table's own order, so column 8 stands at index 9.
    while (dialog->sortColumnBox()->currentIndex() != RatioColumn + 1)
        QTest::keyClick(dialog->sortColumnBox(), Qt::Key_Down);
    // Reads the numbers behind the cells, not their texts. A row without a ratio has no value and
    // is left out, so it does not disturb the check of the order.
    const auto ratios = [&] {
        std::vector<double> values;
        for (int r = 0; r < rows; ++r)
            if (const QVariant v = table->model()->index(r, RatioColumn).data(Qt::UserRole); v.isValid())
                values.push_back(v.toDouble());
        return values;
    };
    // The header's arrow must follow a sort made from the list.
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), RatioColumn);
    const std::vector<double> ascending = ratios();
    QVERIFY(ascending.size() > 3);
    QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));
    QTest::keyClick(dialog->descendingBox(), Qt::Key_Space);
    const std::vector<double> descending = ratios();
    // Read from the back, a descending list is ascending, so the same test serves both directions.
    QVERIFY(std::is_sorted(descending.rbegin(), descending.rend()));
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Back to the table's own order.
    QTest::keyClick(dialog->sortColumnBox(), Qt::Key_Home);
    QCOMPARE(dialog->sortColumnBox()->currentIndex(), 0);
    QStringList shown;
    for (int r = 0; r < rows; ++r) shown << rowOf(table, r).join(u'|');
    // Whole rows are compared, so the order must be exactly the first one, not merely some order
    // without a sort.
    QCOMPARE(shown, tableOrder);

    // A click on a header shows its sort in the two controls.
    table->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(dialog->sortColumnBox()->currentText(), u"Size"_s);
    // The box was ticked by the Space key earlier, so it must have been cleared by this sort.
    QVERIFY(!dialog->descendingBox()->isChecked());
}

// Makes the QApplication that the widgets need and runs the test slots. The moc file is included
// after it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(ResultActionsTest)
#include "test_result_actions.moc"
