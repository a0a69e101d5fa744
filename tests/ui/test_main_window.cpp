// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on real widgets: start-up, the handlers and their orders, the keys, the
// report and its colours, and what is saved when.

#include <cmath>
#include <filesystem>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "UiTestSupport.h"
#include "settings/Settings.h"
#include "ui/widgets/CompletingComboBox.h"

using namespace uitest;
using tavrin::testing::readFile;
using tavrin::testing::ScratchDir;

namespace {

// Looks for the name alone, not the content: a test that seeds the file before start-up cannot use
// this as proof of a save, and a directory of that name counts too.
bool settingsSaved() { return std::filesystem::exists(tavrin::testing::inScratch(tavrin::SettingsFileName)); }

// The saved file ends in CR LF, so the split leaves one empty string at the end: 11 entries give
// 12 elements. Indexes follow the entry order: 0 size, 1 material, 2 grade, 3 wall, 4 to 6
// insulation thickness, insulation density and fluid density, 7 length, 8 deflection, 9 modulus,
// 10 allowable stress.
QStringList savedLines() {
    return QString::fromLatin1(readFile(tavrin::SettingsFileName)).split(QStringLiteral("\r\n"));
}

// Focus and key events need an active window, so tests that type or move the focus call this
// first. A failing QVERIFY marks the test as failed but returns from this helper alone; the caller
// carries on.
void showActive(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Opens a combo box's list with Alt+Down, moves `steps` items (negative: up) and picks with Return.
void pickFromList(CompletingComboBox* box, int steps) {
    // The list opens and closes through the event loop, hence the QTRY_ waits on both sides.
    // Between them the keys go to the view, which is where the highlighted item moves; a key sent
    // before the list is visible would change the box itself.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(box->view()->isVisible());
    for (int i = 0; i < std::abs(steps); ++i) QTest::keyClick(box->view(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QTRY_VERIFY(!box->view()->isVisible());
}

// With the whole text selected, the next typed character replaces it, so completion starts from
// that one character.
void selectAll(CompletingComboBox* box) {
    box->setFocus();
    box->lineEdit()->selectAll();
}

// Expected wall lists for sizes "2" and "2 1/2" in the test catalogue: designations first, then
// plain thicknesses. The comparison goes element by element, so the order matters as much as the
// content.
const QStringList WallsOf2 = {u"STD"_s,    u"XS"_s,   u"SCH 10S"_s, u"SCH 40"_s,
                              u"SCH 80"_s, u"2.77"_s, u"3.91"_s,    u"5.54"_s};
const QStringList WallsOf2Half = {u"STD"_s, u"SCH 10S"_s, u"SCH 40"_s, u"2.77"_s, u"3.00"_s};

// WCAG 2 contrast ratio of two sRGB colours.
double contrastRatio(const QColor& a, const QColor& b) {
    // Relative luminance runs from 0 for black to 1 for white. The channels must be made linear
    // before they are weighted, because sRGB values are gamma-coded.
    const auto luminance = [](const QColor& c) {
        const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    // The 0.05 on both sides keeps the divisor above zero for black: white on black gives 1.05 /
    // 0.05 = 21, the largest ratio there is.
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1.
    return la > lb ? la / lb : lb / la;
}

// The application palette for one test, put back afterwards.
class PaletteScope {
public:
    // The old palette is copied in the initialiser list, before the body replaces it; the other
    // way round the destructor would put back the test palette.
    explicit PaletteScope(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    // Runs on an early return as well, so a failed QCOMPARE in the test does not leave its colours
    // to the tests that follow.
    ~PaletteScope() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test: it fills the table for the slot of the same name without the suffix, which then runs
// once per row and reads its columns with QFETCH by name and type.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutSettingsFile();
    void startWithSettingsFile();
    void failedStartKeepsTheInitialTexts_data();
    void failedStartKeepsTheInitialTexts();
    void failedStartLeavesTheSettingsFileAlone_data();
    void failedStartLeavesTheSettingsFileAlone();
    void pickingTheMaterialAppliesTheGradeRule();
    void typingInTheMaterialBox();
    void typingInTheSizeBoxRebuildsTheWallList();
    void enterAndEsc_data();
    void enterAndEsc();
    void escInAnOpenListOnlyClosesIt_data();
    void escInAnOpenListOnlyClosesIt();
    void theDefaultFrameShowsWhatEnterPresses();
    void loadDefaultsWithAltL();
    void loadDefaultsBuildsTheWallListBeforeTheSizeList();
    void calculateWritesReportAndSettings();
    void failedCalculationLeavesTheReport_data();
    void failedCalculationLeavesTheReport();
    void overStressLinesAreRed_data();
    void overStressLinesAreRed();
    void closeBoxDoesNotSave();
    void failedSaveKeepsTheWindowOpen();
};

void MainWindowTest::firstStartWithoutSettingsFile() {
    StartedProgram program;
    BoxAnswerer& answerer = program.answerer;
    const TForm1Controls& c = program.c();

    // A missing settings file is a normal first start: no message box appears and the defaults are
    // used.
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(c.materialBox->text(), QStringLiteral("Carbon Steel"));
    QCOMPARE(itemsOf(c.materialBox), QStringList({u"Carbon Steel"_s, u"Stainless Steel"_s}));
    // Carbon steel switches the grade off, yet the box keeps its text and its items, so the grade
    // is still there to be saved.
    QVERIFY(!c.gradeBox->isEnabled());
    QVERIFY(!c.gradeLabel->isEnabled());
    QCOMPARE(c.gradeBox->text(), QStringLiteral("TP304"));
    QCOMPARE(itemsOf(c.gradeBox), QStringList({u"TP304"_s, u"TP316"_s}));
    QCOMPARE(c.wallBox->text(), QStringLiteral("STD"));
    QCOMPARE(c.insulationThicknessBox->text(), QStringLiteral("0"));
    QCOMPARE(c.insulationDensityBox->text(), QStringLiteral("0.1"));
    QCOMPARE(c.fluidDensityBox->text(), QStringLiteral("1"));
    QCOMPARE(c.lengthBox->text(), QStringLiteral("1"));
    QCOMPARE(c.deflectionBox->text(), QStringLiteral("0"));
    QCOMPARE(c.modulusBox->text(), QStringLiteral("207"));
    QCOMPARE(c.allowableStressBox->text(), QStringLiteral("70"));
    // The size list was still empty when the defaults were set.
    QCOMPARE(c.sizeBox->text(), QString());
    // The list is filled by the end of start-up although the text above it stayed empty. Without a
    // size there is nothing to look walls up for, so the wall list has no items even though its
    // text is "STD".
    QCOMPARE(c.sizeBox->count(), int(CarbonSizes.size()));
    QCOMPARE(c.wallBox->count(), 0);
    QCOMPARE(c.reportArea->toPlainText(), QString());
    // Starting reads settings but does not write them; the file first appears with a save from the
    // window.
    QVERIFY(!settingsSaved());
}

void MainWindowTest::startWithSettingsFile() {
    // These values differ from the defaults in every field checked on a first start, so a field
    // that was not loaded would show up in the comparison.
    StartedProgram program({"2", "Stainless Steel", "TP316", "SCH 10S", "25", "0.2", "1.1", "4", "10", "193", "100"});
    BoxAnswerer& answerer = program.answerer;
    const TavrinWindows& w = program.w;
    const TForm1Controls& c = program.c();

    QCOMPARE(answerer.texts(), QStringList());
    const tavrin::EntryTexts e = w.mainWindow->entries();
    QCOMPARE(e, tavrin::EntryTexts(
                    {"2", "Stainless Steel", "TP316", "SCH 10S", "25", "0.2", "1.1", "4", "10", "193", "100"}));
    QCOMPARE(c.insulationThicknessBox->text(), QStringLiteral("25"));
    QCOMPARE(c.deflectionBox->text(), QStringLiteral("10"));
    QVERIFY(c.gradeBox->isEnabled());
    QVERIFY(c.gradeLabel->isEnabled());
    QCOMPARE(c.sizeBox->count(), 10); // the stainless list
    QCOMPARE(itemsOf(c.wallBox), WallsOf2);
    QCOMPARE(c.reportArea->toPlainText(), QString());
}

void MainWindowTest::failedStartKeepsTheInitialTexts_data() {
    // The last column shows how far start-up got. Without the catalogue the material list is still
    // empty (0); without the alloy file it already holds its two materials (2), so the catalogue
    // is needed first.
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<bool>("grades");
    QTest::addColumn<int>("materialItems");
    QTest::newRow("no catalogue") << false << true << 0;
    QTest::newRow("no alloy file") << true << false << 2;
}

void MainWindowTest::failedStartKeepsTheInitialTexts() {
    QFETCH(bool, catalogue);
    QFETCH(bool, grades);
    QFETCH(int, materialItems);
    ScratchDir dir;
    // The files must be in place before startProgram(), and so must the answerer, because the
    // message box comes up during start-up itself.
    if (catalogue) writeCatalogue();
    if (grades) writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.mainWindow->controls();

    // Exactly one box: start-up stops at the first failure instead of reporting each later step
    // that depends on it.
    QCOMPARE(answerer.boxes.size(), std::size_t(1));
    const SeenBox& box = answerer.boxes.front();
    QCOMPARE(box.title, Title);
    QCOMPARE(box.text, QStringLiteral("File not found."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QVERIFY(box.okIsDefaultAndEscape);

    QCOMPARE(c.materialBox->count(), materialItems);
    // The failed start never reaches the step that sets the entries, so the controls still show
    // their own names as text. The same names serve as object names for findChild() in other
    // tests.
    QCOMPARE(c.sizeBox->text(), QStringLiteral("ComboBox1"));
    QCOMPARE(c.materialBox->text(), QStringLiteral("ComboBox2"));
    QCOMPARE(c.gradeBox->text(), QStringLiteral("ComboBox3"));
    QCOMPARE(c.wallBox->text(), QStringLiteral("ComboBox4"));
    QCOMPARE(c.insulationThicknessBox->text(), QStringLiteral("Edit2"));
    QCOMPARE(c.allowableStressBox->text(), QStringLiteral("Edit7"));
    QCOMPARE(c.reportArea->toPlainText(), QStringLiteral("Memo1"));
    QVERIFY(!c.gradeBox->isEnabled());

    // The window opens and works: the About dialog comes and goes.
    showActive(w.mainWindow.get());
    // The dialog is shown without blocking this test: the next lines run while it is open, and the
    // main window takes input again once its OK button has been clicked.
    QTest::mouseClick(c.aboutButton, Qt::LeftButton);
    QVERIFY(w.aboutDialog->isVisible());
    w.aboutDialog->okButton()->click();
    QVERIFY(w.mainWindow->takesInput());
}

// Started without its catalogue, the window shows the control names instead of the entries:
// neither Esc, "Close" nor "Calculate" may put them in place of the user's saved entries. Once
// "Load Defults" has set the entries, "Close" saves them again.
void MainWindowTest::failedStartLeavesTheSettingsFileAlone_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Close") << "Close";
    QTest::newRow("Calculate") << "Calculate";
}

void MainWindowTest::failedStartLeavesTheSettingsFileAlone() {
    QFETCH(QString, action);
    ScratchDir dir;
    writeGrades();
    writeSettings({"2", "Stainless Steel", "TP316", "SCH 10S", "25", "0.2", "1.1", "4", "10", "193", "100"});
    // Taken before start-up and compared as whole content later, so a rewrite with even one
    // different byte is noticed.
    const std::string saved = readFile(tavrin::SettingsFileName);
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.mainWindow->controls();
    showActive(w.mainWindow.get());
    QCOMPARE(answerer.texts(), QStringList({"File not found."}));
    QCOMPARE(c.insulationThicknessBox->text(), QStringLiteral("Edit2"));

    if (action == "Esc") {
        c.insulationThicknessBox->setFocus();
        // Sent to the native window handle rather than to the edit box, so the key takes Qt's
        // normal route to whatever has the focus.
        QTest::keyClick(w.mainWindow->windowHandle(), Qt::Key_Escape);
    } else {
        QTest::mouseClick(action == "Close" ? c.closeButton : c.calculateButton, Qt::LeftButton);
    }
    // The comparison comes straight after the action, before "Load Defults" makes saving possible
    // again.
    QCOMPARE(readFile(tavrin::SettingsFileName), saved);
    if (action == "Calculate") {
        QVERIFY(w.mainWindow->isVisible());
        QCOMPARE(answerer.texts(), QStringList({"File not found.", "File not found."})); // the pipe search
    } else {
        QVERIFY(!w.mainWindow->isVisible()); // it closes all the same
        // Closing has only hidden the window; the same object is shown again for the second half
        // of the test.
        showActive(w.mainWindow.get());
    }

    QTest::mouseClick(c.loadDefaultsButton, Qt::LeftButton); // "Load Defults" sets the entries
    QTest::mouseClick(c.closeButton, Qt::LeftButton);
    QVERIFY(!w.mainWindow->isVisible());
    // Skips size, material and grade and compares the eight entries from the wall (index 3) to the
    // allowable stress (index 10), which "Load Defults" sets even though there is no catalogue.
    QCOMPARE(savedLines().mid(3, 8), QStringList({"STD", "0", "0.1", "1", "1", "0", "207", "70"}));
}

void MainWindowTest::pickingTheMaterialAppliesTheGradeRule() {
    StartedProgram program({"2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "1", "0", "207", "70"});
    BoxAnswerer& answerer = program.answerer;
    const TForm1Controls& c = program.c();
    program.showActive();
    QCOMPARE(c.sizeBox->count(), 11);

    // Setting the text from code does not run the size handler. That leaves size "3" beside the
    // walls of "2", a mismatch which shows below that picking a material refills the size list but
    // touches neither the size text nor the walls.
    c.sizeBox->setText(QStringLiteral("3")); // in the carbon list only; the walls stay for "2"
    // One step down from "Carbon Steel" reaches "Stainless Steel"; the step of -1 further on goes
    // back up.
    pickFromList(c.materialBox, 1);
    QCOMPARE(c.materialBox->text(), QStringLiteral("Stainless Steel"));
    QVERIFY(c.gradeBox->isEnabled());
    QVERIFY(c.gradeLabel->isEnabled());
    QCOMPARE(c.sizeBox->count(), 10);
    QCOMPARE(c.sizeBox->text(), QStringLiteral("3"));
    QCOMPARE(itemsOf(c.wallBox), WallsOf2);

    pickFromList(c.materialBox, -1);
    QCOMPARE(c.materialBox->text(), QStringLiteral("Carbon Steel"));
    QVERIFY(!c.gradeBox->isEnabled());
    QVERIFY(!c.gradeLabel->isEnabled());
    QCOMPARE(c.sizeBox->count(), 11);
    QCOMPARE(answerer.texts(), QStringList());
}

void MainWindowTest::typingInTheMaterialBox() {
    StartedProgram program;
    BoxAnswerer& answerer = program.answerer;
    const TForm1Controls& c = program.c();
    program.showActive();
    // Counts the runs of the change handler. The four keys typed in this test, S, C, s and X, must
    // give one signal each, which the last check adds up to 4; a completion that signalled again
    // for its own text would raise the count.
    QSignalSpy changes(c.materialBox, &CompletingComboBox::edited);

    // Capital S: completes like a pick, the handler runs once.
    selectAll(c.materialBox);
    QTest::keyClick(c.materialBox, 'S');
    QCOMPARE(c.materialBox->text(), QStringLiteral("Stainless Steel"));
    // The completed tail is left selected, so the next key typed would overwrite it and typing a
    // longer name is not disturbed.
    QCOMPARE(c.materialBox->lineEdit()->selectedText(), QStringLiteral("tainless Steel"));
    QCOMPARE(changes.count(), 1);
    QVERIFY(c.gradeBox->isEnabled());
    QCOMPARE(c.sizeBox->count(), 10);
    QCOMPARE(answerer.texts(), QStringList());

    // Back to carbon steel, then a small s: the same name with a small letter is no material.
    selectAll(c.materialBox);
    QTest::keyClick(c.materialBox, 'C');
    QVERIFY(!c.gradeBox->isEnabled());
    QCOMPARE(c.sizeBox->count(), 11);
    selectAll(c.materialBox);
    QTest::keyClick(c.materialBox, 's');
    // Completion ignores case when it looks for an item but keeps the letter as typed, giving
    // "stainless Steel". The material lookup does respect case, so this text counts as unknown.
    QCOMPARE(c.materialBox->text(), QStringLiteral("stainless Steel"));
    // The grade rule runs before the lookup fails and treats a text other than "Carbon Steel" here
    // as a material with grades. The size list is already empty when the error box appears.
    QVERIFY(c.gradeBox->isEnabled());
    QCOMPARE(c.sizeBox->count(), 0);
    QCOMPARE(answerer.texts(), QStringList({u"Error #2."_s}));
    QCOMPARE(answerer.boxes.back().title, QStringLiteral("Error"));
    QCOMPARE(answerer.boxes.back().icon, QMessageBox::Critical);
    QVERIFY(answerer.boxes.back().okIsDefaultAndEscape);

    // X begins no item: inserted, and the handler runs with "X".
    answerer.clear();
    selectAll(c.materialBox);
    QTest::keyClick(c.materialBox, 'X');
    QCOMPARE(c.materialBox->text(), QStringLiteral("X"));
    QCOMPARE(answerer.texts(), QStringList({u"Error #2."_s}));
    QCOMPARE(changes.count(), 4);
}

void MainWindowTest::typingInTheSizeBoxRebuildsTheWallList() {
    StartedProgram program({"2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "1", "0", "207", "70"});
    BoxAnswerer& answerer = program.answerer;
    const TForm1Controls& c = program.c();
    program.showActive();
    QCOMPARE(itemsOf(c.wallBox), WallsOf2);

    c.sizeBox->setFocus();
    // Moves the cursor to the end without selecting, so that Backspace takes away one character
    // whatever selection the focus change made.
    c.sizeBox->lineEdit()->end(false);
    QTest::keyClick(c.sizeBox, Qt::Key_Backspace);
    QCOMPARE(c.sizeBox->text(), QString());
    // An empty size is no error: the wall list is emptied and no box appears, as the last check of
    // this test confirms.
    QCOMPARE(c.wallBox->count(), 0);

    QTest::keyClick(c.sizeBox, '2');
    // The text is already a full item, so it stays "2" and is not stretched to "2 1/2". The space
    // that follows no longer fits "2" and completes to the longer size.
    QCOMPARE(c.sizeBox->text(), QStringLiteral("2"));
    QCOMPARE(itemsOf(c.wallBox), WallsOf2);

    QTest::keyClick(c.sizeBox, ' ');
    QCOMPARE(c.sizeBox->text(), QStringLiteral("2 1/2"));
    QCOMPARE(itemsOf(c.wallBox), WallsOf2Half);

    // Deletes the selected completion "1/2" and does not complete again, otherwise the user could
    // never erase it. What remains is "2 " with its space, which is not trimmed and so matches no
    // size.
    QTest::keyClick(c.sizeBox, Qt::Key_Backspace);
    QCOMPARE(c.sizeBox->text(), QStringLiteral("2 "));
    QCOMPARE(c.wallBox->count(), 0);
    QCOMPARE(c.wallBox->text(), QStringLiteral("STD")); // the wall text stays
    QCOMPARE(answerer.texts(), QStringList());
}

// Where the focus is, the key, and what happens: a calculation (report and settings file),
// a close (settings file, window gone), the About dialog, or nothing.
void MainWindowTest::enterAndEsc_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("Enter in an edit box") << "Edit5" << int(Qt::Key_Return) << "calculate";
    // Return on the main block and Enter on the keypad are different key codes in Qt, so each
    // needs its own row.
    QTest::newRow("keypad Enter in an edit box") << "Edit2" << int(Qt::Key_Enter) << "calculate";
    QTest::newRow("Enter in a closed combo box") << "ComboBox4" << int(Qt::Key_Return) << "calculate";
    QTest::newRow("Enter on Calculate") << "Button2" << int(Qt::Key_Return) << "calculate";
    // A focused push button takes Enter for itself, ahead of "Calculate"; Esc closes even from a
    // button.
    QTest::newRow("Enter on About presses About") << "Button4" << int(Qt::Key_Return) << "about";
    QTest::newRow("Enter on Close presses Close") << "Button1" << int(Qt::Key_Return) << "close";
    QTest::newRow("Esc in an edit box") << "Edit7" << int(Qt::Key_Escape) << "close";
    QTest::newRow("Esc in a combo box") << "ComboBox1" << int(Qt::Key_Escape) << "close";
    QTest::newRow("Esc on Calculate") << "Button2" << int(Qt::Key_Escape) << "close";
    // The report keeps both keys to itself, so neither the calculation nor the close is triggered
    // from there.
    QTest::newRow("Enter in the report") << "Memo1" << int(Qt::Key_Return) << "nothing";
    QTest::newRow("Esc in the report") << "Memo1" << int(Qt::Key_Escape) << "nothing";
}

void MainWindowTest::enterAndEsc() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, outcome);
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    writeSettings({"2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "5", "207", "70"});
    // The file is gone before startProgram(), so the window opens with the defaults, and
    // settingsSaved() can turn true only through the key under test. The size, which a first start
    // leaves empty, and two more entries are then set by hand.
    std::filesystem::remove(tavrin::testing::inScratch(tavrin::SettingsFileName)); // only to start with these entries
    BoxAnswerer answerer;
    TavrinWindows w = startProgram();
    TForm1* form = w.mainWindow.get();
    showActive(form);
    form->controls().sizeBox->setText(QStringLiteral("2"));
    form->controls().lengthBox->setText(QStringLiteral("3"));
    form->controls().deflectionBox->setText(QStringLiteral("5"));

    auto* target = form->findChild<QWidget*>(focus);
    // findChild() returns null for an unknown object name; this stops a mistyped row before the
    // pointer is used.
    QVERIFY(target);
    target->setFocus();
    // Makes sure the focus really moved; otherwise the row would test the key from some other
    // control.
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key));

    QCOMPARE(answerer.texts(), QStringList());
    const int reportLines = int(memoLines(form->controls().reportArea).size());
    if (outcome == u"calculate"_s) {
        // A full report has 27 lines. The window stays open after a calculation, while a close
        // also saves but hides it.
        QCOMPARE(reportLines, 27);
        QVERIFY(settingsSaved());
        QVERIFY(form->isVisible());
    } else if (outcome == u"close"_s) {
        QVERIFY(settingsSaved());
        QVERIFY(!form->isVisible());
    } else if (outcome == u"about"_s) {
        QVERIFY(w.aboutDialog->isVisible());
        QVERIFY(!form->takesInput());
        QVERIFY(!settingsSaved());
    } else {
        QVERIFY(!settingsSaved());
        QVERIFY(form->isVisible());
        QVERIFY(!w.aboutDialog->isVisible());
        QCOMPARE(form->controls().reportArea->toPlainText(), QString());
    }
}

void MainWindowTest::escInAnOpenListOnlyClosesIt_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::newRow("material list, Esc") << "ComboBox2" << int(Qt::Key_Escape);
    QTest::newRow("material list, Enter") << "ComboBox2" << int(Qt::Key_Return);
    // No size chosen yet: the wall list has no items.
    QTest::newRow("empty wall list, Esc") << "ComboBox4" << int(Qt::Key_Escape);
    QTest::newRow("empty wall list, Enter") << "ComboBox4" << int(Qt::Key_Return);
}

// The list opened with a click on the arrow, then Esc or Enter as the window system delivers
// them: the list closes (Enter picks the highlighted item), even when it has no items, and
// the keys go no further: no "Close", no "Calculate".
void MainWindowTest::escInAnOpenListOnlyClosesIt() {
    QFETCH(QString, box);
    QFETCH(int, key);
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    showActive(w.mainWindow.get());
    auto* combo = w.mainWindow->findChild<CompletingComboBox*>(box);
    // Kept for the end: Enter picks the highlighted item, which is the current one since no arrow
    // key was pressed, so the text must be the same after either key.
    const QString text = combo->text();

    // A point 6 pixels in from the right edge at half height lies on the arrow. It is converted to
    // window coordinates because the click goes to the window handle, not to the combo box.
    const QPoint arrow = combo->mapTo(w.mainWindow.get(), QPoint(combo->width() - 6, combo->height() / 2));
    QTest::mouseClick(w.mainWindow->windowHandle(), Qt::LeftButton, {}, arrow);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Checked apart from the popup, because the box keeps its own answer to whether its list is
    // open, and both must agree before and after the key.
    QVERIFY(combo->listIsOpen());
    QTest::keyClick(w.mainWindow->windowHandle(), Qt::Key(key));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!combo->listIsOpen());
    QVERIFY(w.mainWindow->isVisible());
    QVERIFY(!settingsSaved());
    QCOMPARE(w.mainWindow->controls().reportArea->toPlainText(), QString());
    QCOMPARE(combo->text(), text);
    QCOMPARE(answerer.texts(), QStringList());
}

// Enter presses the push button that has the focus, and "Calculate" from anywhere else: the
// default frame is on that one button only.
void MainWindowTest::theDefaultFrameShowsWhatEnterPresses() {
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.mainWindow->controls();
    showActive(w.mainWindow.get());
    // Collects the names of all buttons that have the frame, so two framed buttons or none fail
    // the comparison just as the wrong one does.
    const auto framed = [&] {
        QStringList names;
        for (QPushButton* b : {c.closeButton, c.calculateButton, c.loadDefaultsButton, c.aboutButton})
            if (b->isDefault()) names << b->objectName();
        return names;
    };
    QCOMPARE(framed(), QStringList({"Button2"}));
    c.allowableStressBox->setFocus();
    // The report lets Tab through instead of inserting it, otherwise the focus would be stuck
    // there and the walk round the window would end.
    QTest::keyClick(w.mainWindow->windowHandle(), Qt::Key_Tab); // into the report
    QTest::keyClick(w.mainWindow->windowHandle(), Qt::Key_Tab); // onto "Calculate"
    QCOMPARE(QApplication::focusWidget(), c.calculateButton);
    QCOMPARE(framed(), QStringList({"Button2"}));
    QTest::keyClick(w.mainWindow->windowHandle(), Qt::Key_Tab); // onto "Close"
    QCOMPARE(QApplication::focusWidget(), c.closeButton);
    QCOMPARE(framed(), QStringList({"Button1"}));
    QTest::keyClick(w.mainWindow->windowHandle(), Qt::Key_Tab); // onto "Load Defults"
    QCOMPARE(framed(), QStringList({"Button3"}));
    QTest::keyClick(w.mainWindow->windowHandle(), Qt::Key_Tab); // onto "About"
    QCOMPARE(framed(), QStringList({"Button4"}));
    // The focus is back on a control that is no button, so the frame returns to "Calculate".
    QTest::keyClick(w.mainWindow->windowHandle(), Qt::Key_Tab); // round to the size box
    QCOMPARE(QApplication::focusWidget(), c.sizeBox);
    QCOMPARE(framed(), QStringList({"Button2"}));
    QCOMPARE(answerer.texts(), QStringList());
}

void MainWindowTest::loadDefaultsWithAltL() {
    // Starts from stainless steel and non-default values, so each checked entry has to be changed
    // by the button rather than being right already.
    StartedProgram program({"1/2", "Stainless Steel", "TP316", "SCH 10S", "25", "0.2", "1.1", "4", "10", "193", "100"});
    BoxAnswerer& answerer = program.answerer;
    const TavrinWindows& w = program.w;
    const TForm1Controls& c = program.c();
    program.showActive();
    // The ampersand makes L the mnemonic; without it Alt+L would press nothing.
    QCOMPARE(c.loadDefaultsButton->text(), QStringLiteral("&Load Defults"));
    c.lengthBox->setFocus();

    QSignalSpy clicks(c.loadDefaultsButton, &QPushButton::clicked);
    QTest::keyClick(c.lengthBox, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 1); // a mnemonic presses its button visibly, then clicks

    // The ninth size of the stainless list that was shown, then everything for carbon steel.
    QCOMPARE(w.mainWindow->entries(), tavrin::defaultEntries("2", "TP304", '.'));
    QVERIFY(!c.gradeBox->isEnabled());
    QCOMPARE(itemsOf(c.wallBox), WallsOf2);
    QCOMPARE(c.sizeBox->count(), 11);
    QCOMPARE(answerer.texts(), QStringList());
    // Either outcome is accepted as unsaved: no file at all, or a file whose first line is still
    // the size "1/2" from before the defaults.
    QVERIFY(!std::filesystem::exists(tavrin::testing::inScratch(tavrin::SettingsFileName)) ||
            readFile(tavrin::SettingsFileName).starts_with("1/2\r\n")); // not saved by the button
}

void MainWindowTest::loadDefaultsBuildsTheWallListBeforeTheSizeList() {
    // The default size "2" has two wall texts that are no numbers: the wall list fails, and
    // the size list, which comes after it, is not refilled for carbon steel.
    ScratchDir dir;
    std::vector<tavrin::testing::PipeRow> rows = catalogueRows();
    // Added to the good rows, so the catalogue still loads and start-up with size "1/2" runs
    // without a box; the bad texts matter first when the walls of "2" are read.
    rows.push_back({"2", "60.30", "abc", "5.00", "", "def", ""});
    writeCatalogue(rows);
    writeGrades();
    writeSettings({"1/2", "Stainless Steel", "TP316", "SCH 10S", "25", "0.2", "1.1", "4", "10", "193", "100"});
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.mainWindow->controls();
    QCOMPARE(answerer.texts(), QStringList());

    c.loadDefaultsButton->click();
    QCOMPARE(answerer.boxes.size(), std::size_t(1));
    QCOMPARE(answerer.boxes.front().title, Title);
    // Checks the ending only, so the test does not depend on which of the two bad texts is met
    // first.
    QVERIFY(answerer.boxes.front().text.endsWith(QStringLiteral("is not a valid floating point value.")));
    QCOMPARE(c.materialBox->text(), QStringLiteral("Carbon Steel"));
    QVERIFY(!c.gradeBox->isEnabled()); // the grade rule ran before the failure
    // The wall list had already been emptied when the failure came, and it is not filled with part
    // of the result.
    QCOMPARE(c.wallBox->count(), 0);
    // A count of 11 here would mean that the size list had been refilled before the walls.
    QCOMPARE(c.sizeBox->count(), 10); // still the stainless list
}

void MainWindowTest::calculateWritesReportAndSettings() {
    StartedProgram program;
    BoxAnswerer& answerer = program.answerer;
    const TForm1Controls& c = program.c();
    program.showActive();
    c.sizeBox->setText(QStringLiteral("2"));
    c.lengthBox->setText(QStringLiteral("3"));
    c.deflectionBox->setText(QStringLiteral("5"));

    QTest::mouseClick(c.calculateButton, Qt::LeftButton);

    QCOMPARE(answerer.texts(), QStringList());
    const QStringList lines = memoLines(c.reportArea);
    QCOMPARE(lines.size(), 27);
    QVERIFY(lines.front().startsWith(QStringLiteral("Total Weigth of pipe")));
    QVERIFY(c.reportArea->toPlainText().contains(QStringLiteral("Carbon Steel")));
    // With a deflection of 5 over a length of 3 the stress stays within the limit, so none of the
    // 27 lines may be red.
    QCOMPARE(redLines(c.reportArea), std::vector<bool>(27, false));
    QCOMPARE(savedLines(), QStringList({u"2"_s, u"Carbon Steel"_s, u"TP304"_s, u"STD"_s, u"0"_s, u"0.1"_s, u"1"_s,
                                        u"3"_s, u"5"_s, u"207"_s, u"70"_s, u""_s}));
}

void MainWindowTest::failedCalculationLeavesTheReport_data() {
    QTest::addColumn<QString>("wall");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Titles differ by kind of failure: a pipe that is not in the catalogue is reported under
    // "Error", while a failed conversion or division appears under the program's own name.
    QTest::newRow("no such pipe") << "SCH 999"
                                  << "3"
                                  << "Error"
                                  << "Error in input data.";
    QTest::newRow("not a number") << "STD"
                                  << "abc"
                                  << "Tavrin"
                                  << "'abc' is not a valid floating point value.";
    QTest::newRow("zero length") << "STD"
                                 << "0"
                                 << "Tavrin"
                                 << "Floating point division by zero.";
}

void MainWindowTest::failedCalculationLeavesTheReport() {
    QFETCH(QString, wall);
    QFETCH(QString, length);
    QFETCH(QString, title);
    QFETCH(QString, message);
    StartedProgram program;
    BoxAnswerer& answerer = program.answerer;
    const TForm1Controls& c = program.c();
    c.sizeBox->setText(QStringLiteral("2"));
    // A deflection of 40 over a length of 2 gives red lines, so the first report has colours to
    // lose as well as text.
    c.lengthBox->setText(QStringLiteral("2"));
    c.deflectionBox->setText(QStringLiteral("40"));
    c.calculateButton->click();
    const QString before = c.reportArea->toPlainText();
    QCOMPARE(memoLines(c.reportArea).size(), 27);
    const std::vector<bool> redBefore = redLines(c.reportArea);

    c.wallBox->setText(wall);
    c.lengthBox->setText(length);
    c.calculateButton->click();

    // One box for both calculations together: the good one raised none, the bad one exactly one.
    QCOMPARE(answerer.boxes.size(), std::size_t(1));
    QCOMPARE(answerer.boxes.front().title, title);
    QCOMPARE(answerer.boxes.front().text, message);
    QCOMPARE(answerer.boxes.front().icon, QMessageBox::Critical);
    QCOMPARE(c.reportArea->toPlainText(), before);
    QCOMPARE(redLines(c.reportArea), redBefore);
    // The entries were saved before the calculation failed.
    QCOMPARE(savedLines().at(3), wall);
    QCOMPARE(savedLines().at(7), length);
}

void MainWindowTest::overStressLinesAreRed_data() {
    // The report's background (the palette's base colour) and its text colour.
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    // One fixed red cannot serve all rows. For 4.5:1 on white its luminance may be at most 1.05 /
    // 4.5 - 0.05, about 0.18; on the dark grey 0x30 (luminance about 0.03) it must be at least
    // about 0.31. Pure red, at 0.2126, misses both.
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("light grey") << QColor(0xf0, 0xf0, 0xf0) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(0x1b, 0x1e, 0x20) << QColor(0xfc, 0xfc, 0xfc);
    QTest::newRow("dark grey") << QColor(0x30, 0x30, 0x30) << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
}

void MainWindowTest::overStressLinesAreRed() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    // Declared before the program, so the window is built with this palette and, as locals are
    // destroyed in reverse order, is gone before the old palette comes back.
    const PaletteScope scope(palette);
    StartedProgram program;
    BoxAnswerer& answerer = program.answerer;
    const TForm1Controls& c = program.c();
    // Confirms that the report really has the row's background; without this the contrast check
    // could measure against a colour that is not shown.
    QCOMPARE(c.reportArea->palette().color(QPalette::Base), base);
    c.sizeBox->setText(QStringLiteral("2"));
    c.lengthBox->setText(QStringLiteral("2"));
    c.deflectionBox->setText(QStringLiteral("40")); // r about 267 %
    c.calculateButton->click();

    std::vector<bool> expected(27, false);
    // Counted from 0: the red pair is the ninth and tenth lines, the latter being the stress
    // ratio.
    expected[8] = expected[9] = true;
    QCOMPARE(redLines(c.reportArea), expected);
    QVERIFY(memoLines(c.reportArea).at(9).startsWith(QStringLiteral("Stress ratio")));
    // The red stands out from the background by at least 4.5:1.
    const QTextBlock ratioLine = c.reportArea->document()->findBlockByNumber(9);
    // Reads the colour from the text's own format, as the widget's palette knows nothing of it.
    // Each report line is one text block, so block 9 is the line checked above.
    const QColor red = ratioLine.begin().fragment().charFormat().foreground().color();
    QVERIFY2(contrastRatio(red, base) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3:1").arg(red.name(), base.name()).arg(contrastRatio(red, base))));
    // The other lines keep the normal text colour.
    const QTextCharFormat first = c.reportArea->document()->begin().begin().fragment().charFormat();
    // No brush means that no colour is stored with the text, so it follows the palette and stays
    // readable on a light or a dark background.
    QCOMPARE(first.foreground().style(), Qt::NoBrush);

    c.deflectionBox->setText(QStringLiteral("-40")); // bent the other way, r about -267 %: as red
    c.calculateButton->click();
    QCOMPARE(redLines(c.reportArea), expected);
    // The minus sign and the leading 2 show that the ratio keeps its sign in the report, while the
    // colour depends on its size alone.
    QVERIFY(memoLines(c.reportArea).at(9).startsWith(QStringLiteral("Stress ratio         [%]     = -2")));

    c.deflectionBox->setText(QStringLiteral("5")); // r about 22 %: nothing red
    c.calculateButton->click();
    // The new report must not inherit red from the one it replaces.
    QCOMPARE(redLines(c.reportArea), std::vector<bool>(27, false));
    QCOMPARE(answerer.texts(), QStringList());
}

void MainWindowTest::closeBoxDoesNotSave() {
    StartedProgram program;
    const TavrinWindows& w = program.w;
    program.showActive();
    // close() returns true when the window accepted the request, so this path neither asks nor
    // refuses.
    QVERIFY(w.mainWindow->close()); // what the title-bar box, the system menu and Alt+F4 do
    QVERIFY(!w.mainWindow->isVisible());
    QVERIFY(!settingsSaved());

    showActive(w.mainWindow.get());
    w.mainWindow->controls().closeButton->click();
    QVERIFY(!w.mainWindow->isVisible());
    // The "Close" button does save: 11 entries plus the empty string after the last line end.
    QCOMPARE(savedLines().size(), 12);
}

void MainWindowTest::failedSaveKeepsTheWindowOpen() {
    StartedProgram program;
    BoxAnswerer& answerer = program.answerer;
    const TavrinWindows& w = program.w;
    program.showActive();
    // Made after start-up, so the program has already opened normally and the first thing to fail
    // is the save.
    std::filesystem::create_directory(
        tavrin::testing::inScratch(tavrin::SettingsFileName)); // cannot be written as a file

    w.mainWindow->controls().closeButton->click();
    QCOMPARE(answerer.boxes.size(), std::size_t(1));
    QCOMPARE(answerer.boxes.front().title, Title);
    // The save comes before the close, and its failure stops the close, so the entries are not
    // lost with the window.
    QVERIFY(w.mainWindow->isVisible());

    w.mainWindow->controls().calculateButton->click(); // nothing is calculated either
    QCOMPARE(answerer.boxes.size(), std::size_t(2));
    // "Calculate" saves first as well; the failure ends it before anything is written to the
    // report.
    QCOMPARE(w.mainWindow->controls().reportArea->toPlainText(), QString());
}

// Supplies main() with the application object that the widgets need. The .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
