// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and printing the calculation sheet from the real window: the Sheet Details dialog comes
// first (and from the report's menu), its values go into the sheet's title block and are
// remembered in the user's configuration folder, not in the entries file; the save and print
// dialogs offer "Tavrin SIZE WALL.pdf" in the working folder.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "settings/SheetDetailsText.h"
#include "ui/SaveFolders.h"
#include "ui/results/CompareSizesDialog.h"
#include "ui/results/ResultActions.h"
#include "ui/results/SheetDetailsDialog.h"
#include "ui/results/SheetDetailsStore.h"

using namespace uitest;

namespace {

QString pageText(const QString& pdf, int page) {
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), u"-layout"_s,
                                     u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

void calculateModestPipe(const TForm1Controls& c) {
    c.sizeBox->setText(u"2"_s);
    c.wallBox->setText(u"STD"_s);
    c.lengthBox->setText(u"3"_s);
    c.deflectionBox->setText(u"5"_s);
    c.calculateButton->click();
}

const QStringList Filled = {u"Rack 7 cooling water"_s, u"CW-0412"_s, u"B"_s, u"A. Engineer"_s, u""_s, u"2026-12-15"_s};
constexpr int DateField = 5;

} // namespace

class SheetActionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saveAsksTheDetailsAndPrintsThemInTheTitleBlock();
    void detailsAreRememberedForTheUserNotInTheEntries();
    void cancelledDetailsSaveNothing();
    void detailsAreAskedOnceARun();
    void dateIsTodaysUnlessGivenOrCleared();
    void printOffersTheCaseFileInTheWorkingFolder();
    void detailsPastTheirBoundsAreSaidOnceAndSavingStillWorks();
    void printToFileWritesTheWholeFileOrSaysWhyNot();
    void unitsAreRememberedWithTheDetailsAndOpenTheViews();

private:
    QTemporaryDir config_;
};

void SheetActionsTest::initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    QCOMPARE(sheetDetailsPath(), config_.filePath(u"tavrin/sheet.ini"_s));
}

void SheetActionsTest::saveAsksTheDetailsAndPrintsThemInTheTitleBlock() {
    QFile::remove(sheetDetailsPath());
    StartedProgram program;
    program.showActive();
    calculateModestPipe(program.c());
    ResultActions& results = program.form().results();

    QTest::keyClick(program.c().fluidDensityBox, Qt::Key_S, Qt::ControlModifier);
    SheetDetailsDialog* details = results.sheetDetailsDialog();
    QVERIFY(details);
    QTRY_VERIFY(details->isVisible());
    for (int i = 0; i < SheetDetailsDialog::FieldCount; ++i) {
        // Nothing remembered yet: empty fields, and today's date.
        QCOMPARE(details->box(i)->text(), i == DateField ? QDate::currentDate().toString(Qt::ISODate) : QString());
        details->box(i)->clear();
        QTest::keyClicks(details->box(i), Filled[i]);
    }
    const QString pdf = QDir(QString::fromStdString(program.dir.path())).filePath(u"saved.pdf"_s);
    const QString expected = startPath(FileKind::Sheet, u"Tavrin 2 STD.pdf"_s);
    QString offered;
    Answer<QFileDialog> save([&](QFileDialog* dialog) {
        offered = QDir(dialog->directory()).filePath(dialog->findChild<QLineEdit*>()->text());
        chooseFile(dialog, pdf);
    });
    details->accept();
    QTRY_VERIFY(save.answered);
    // Where the save dialogs start for sheets (SaveFolders.h).
    QCOMPARE(offered, expected);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);
    QCOMPARE(program.answerer.texts(), QStringList());

    // The title block on page 1, each value after its caption; the empty one left blank.
    const QString page1 = pageText(pdf, 1);
    for (const char* caption : {"Project", "Calculation / line no.", "Revision", "Prepared by", "Checked by", "Date"})
        QVERIFY2(page1.contains(QString::fromLatin1(caption)), caption);
    for (const QString& value : Filled)
        if (!value.isEmpty()) QVERIFY2(page1.contains(value), qPrintable(value));
    QVERIFY(!page1.contains(u"(none)"_s));
    QVERIFY(page1.indexOf(u"Rack 7 cooling water"_s) < page1.indexOf(u"Entries"_s));
}

void SheetActionsTest::detailsAreRememberedForTheUserNotInTheEntries() {
    QFile::remove(sheetDetailsPath());
    {
        StartedProgram program;
        program.showActive();
        calculateModestPipe(program.c());
        program.form().results().sheetDetails()->trigger();
        SheetDetailsDialog* details = program.form().results().sheetDetailsDialog();
        QVERIFY(details);
        for (int i = 0; i < SheetDetailsDialog::FieldCount; ++i) details->box(i)->setText(Filled[i]);
        details->accept();
        program.c().closeButton->click(); // Close saves the entries
        const std::string entries = tavrin::testing::readFile("TVR01.ini");
        QCOMPARE(QString::fromLatin1(entries.c_str()).split(u"\r\n"_s).size(), 12); // eleven lines, each ended
        QVERIFY(entries.find("Rack 7") == std::string::npos);
    }
    QVERIFY(QFile::exists(sheetDetailsPath()));

    // A later run, in another folder, offers them again from the report's menu.
    StartedProgram again;
    const std::unique_ptr<QMenu> menu(again.form().results().contextMenu(QPoint(5, 5)));
    QVERIFY(menu->actions().contains(again.form().results().sheetDetails()));
    QVERIFY(again.form().results().sheetDetails()->isEnabled()); // before any calculation too
    again.form().results().sheetDetails()->trigger();
    SheetDetailsDialog* details = again.form().results().sheetDetailsDialog();
    QVERIFY(details);
    for (int i = 0; i < SheetDetailsDialog::FieldCount; ++i) QCOMPARE(details->box(i)->text(), Filled[i]);
    details->reject();
}

void SheetActionsTest::cancelledDetailsSaveNothing() {
    StartedProgram program;
    program.showActive();
    calculateModestPipe(program.c());
    Answer<QFileDialog> save([](QFileDialog* dialog) { dialog->reject(); });
    program.form().results().saveSheet()->trigger();
    SheetDetailsDialog* details = program.form().results().sheetDetailsDialog();
    QVERIFY(details);
    details->box(0)->setText(u"not kept"_s);
    details->reject();
    QTest::qWait(150);
    QVERIFY(!save.answered);
    QVERIFY(loadSheetDetails().project != u"not kept"_s);
}

// A details file with a field far longer than any title block holds, and a line that is no
// "key=value": the details are left empty and that is said once in the run; saving new details
// then works (a damaged file is never taken for a failed save), and they read back.
void SheetActionsTest::detailsPastTheirBoundsAreSaidOnceAndSavingStillWorks() {
    QDir().mkpath(QFileInfo(sheetDetailsPath()).absolutePath());
    const auto writeDamaged = [] {
        QFile file(sheetDetailsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[sheet]\nno value here\nrevision=C\nproject=" + QByteArray(400, 'p') + "\n");
    };
    writeDamaged();
    StartedProgram program;
    program.showActive();
    ResultActions& results = program.form().results();
    results.sheetDetails()->trigger();
    SheetDetailsDialog* details = results.sheetDetailsDialog();
    QVERIFY(details);
    QCOMPARE(program.answerer.texts(),
             QStringList(
                 {u"The sheet details in \"%1\" are not used: the field project is longer than 300 characters."_s.arg(
                     sheetDetailsPath())}));
    // As with none remembered: empty fields, the Date today's.
    for (int i = 0; i + 1 < SheetDetailsDialog::FieldCount; ++i) QCOMPARE(details->box(i)->text(), QString());
    QCOMPARE(details->box(SheetDetailsDialog::FieldCount - 1)->text(), QDate::currentDate().toString(Qt::ISODate));
    for (int i = 0; i < SheetDetailsDialog::FieldCount; ++i) details->box(i)->setText(Filled[i]);
    details->accept();
    QTest::qWait(50);
    QCOMPARE(program.answerer.texts().size(), 1); // no "could not be saved"
    QCOMPARE(loadSheetDetails().project, Filled[0]);

    // Damaged again: said no more in this run.
    writeDamaged();
    program.answerer.clear();
    results.sheetDetails()->trigger();
    QVERIFY(results.sheetDetailsDialog());
    QCOMPARE(results.sheetDetailsDialog()->box(0)->text(), QString());
    results.sheetDetailsDialog()->reject();
    QCOMPARE(program.answerer.texts(), QStringList());
    QFile::remove(sheetDetailsPath());
}

void SheetActionsTest::detailsAreAskedOnceARun() {
    QFile::remove(sheetDetailsPath());
    StartedProgram program;
    program.showActive();
    calculateModestPipe(program.c());
    ResultActions& results = program.form().results();
    // The file dialog's offer, taken as it is (SaveFolders.h).
    const QString pdf = startPath(FileKind::Sheet, u"Tavrin 2 STD.pdf"_s);

    // The first Save asks; the details go onto the sheet.
    QTest::keyClick(program.c().fluidDensityBox, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(results.sheetDetailsDialog());
    results.sheetDetailsDialog()->box(1)->setText(u"CW-0412"_s);
    {
        Answer<QFileDialog> save([&](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        results.sheetDetailsDialog()->accept();
        QTRY_VERIFY(save.answered);
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);
    QVERIFY(pageText(pdf, 1).contains(u"Calc. CW-0412"_s));

    // Save and Print again: straight to their own dialogs, with the remembered details.
    QFile::remove(pdf);
    {
        Answer<QFileDialog> save([&](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        results.saveSheet()->trigger();
        QVERIFY(!results.sheetDetailsDialog());
        QTRY_VERIFY(save.answered);
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);
    QVERIFY(pageText(pdf, 1).contains(u"CW-0412"_s));
    Answer<QPrintDialog> print([](QPrintDialog* dialog) { dialog->reject(); });
    results.print()->trigger();
    QVERIFY(!results.sheetDetailsDialog());
    QTRY_VERIFY(print.answered);

    // The menu item still opens the dialog.
    results.sheetDetails()->trigger();
    QVERIFY(results.sheetDetailsDialog());
    QCOMPARE(results.sheetDetailsDialog()->box(1)->text(), u"CW-0412"_s);
    results.sheetDetailsDialog()->reject();
}

void SheetActionsTest::dateIsTodaysUnlessGivenOrCleared() {
    QFile::remove(sheetDetailsPath());
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(loadSheetDetails().date, today); // nothing remembered
    SheetDetails details;
    struct Case {
        QString saved, loaded;
    };
    for (const Case& c : {Case{u"2026-12-15"_s, u"2026-12-15"_s}, // given: kept
                          Case{QString(), QString()},             // cleared: stays empty
                          Case{today, today}}) {                  // today's: goes on being the day's
        details.date = c.saved;
        QVERIFY(saveSheetDetails(details, nullptr));
        QCOMPARE(loadSheetDetails().date, c.loaded);
    }
    QSettings file(sheetDetailsPath(), QSettings::IniFormat);
    QVERIFY(!file.contains(u"sheet/date"_s)); // today's is not kept as a date
}

void SheetActionsTest::printOffersTheCaseFileInTheWorkingFolder() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    c.sizeBox->setText(u"1 1/2"_s);
    c.wallBox->setText(u"STD"_s);
    c.calculateButton->click();
    QCOMPARE(program.answerer.texts(), QStringList());

    const QString expected = startPath(FileKind::Sheet, u"Tavrin 1 1-2 STD.pdf"_s);
    QString offered, shown;
    Answer<QPrintDialog> print([&](QPrintDialog* dialog) {
        offered = dialog->printer()->outputFileName();
        for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->text().endsWith(u".pdf"_s)) shown = edit->text();
        dialog->reject();
    });
    QTest::keyClick(c.fluidDensityBox, Qt::Key_P, Qt::ControlModifier);
    SheetDetailsDialog* details = program.form().results().sheetDetailsDialog();
    QVERIFY(details);
    details->accept();
    QTRY_VERIFY(print.answered);
    QCOMPARE(offered, expected);
    QCOMPARE(shown, expected);
}

// "Print to File" in the print dialog: the PDF is written whole, through the program's own
// writer; a file that refuses the bytes (/dev/full) is said in a box, not printed to silently.
void SheetActionsTest::printToFileWritesTheWholeFileOrSaysWhyNot() {
    StartedProgram program;
    program.showActive();
    calculateModestPipe(program.c());
    const QString pdf = QDir(QString::fromStdString(program.dir.path())).filePath(u"printed.pdf"_s);
    bool askedDetails = false;
    for (const QString& target : {pdf, u"/dev/full"_s}) {
        program.answerer.clear();
        Answer<QPrintDialog> print([&](QPrintDialog* dialog) {
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                if (edit->text().endsWith(u".pdf"_s)) edit->setText(target);
            dialog->accept();
        });
        program.form().results().print()->trigger();
        if (SheetDetailsDialog* details = program.form().results().sheetDetailsDialog(); details && !askedDetails) {
            askedDetails = true;
            details->accept();
        }
        QTRY_VERIFY2(print.answered, qPrintable(target));
        QTest::qWait(100);
        if (target == pdf) {
            QCOMPARE(program.answerer.texts(), QStringList());
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("%PDF-"));
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        } else {
            QTRY_COMPARE(program.answerer.texts(), QStringList({u"/dev/full: Disk full."_s}));
            QCOMPARE(program.answerer.boxes.front().title, u"Print"_s);
        }
    }
}

// The sheet's units: a details file of an earlier version (no units) is a metric one; the
// choice made in Sheet Details is saved with the details, offered again, used by the sheet
// (psi on page 1) and by Compare Sizes when it opens; Compare Sizes' own box switches it.
void SheetActionsTest::unitsAreRememberedWithTheDetailsAndOpenTheViews() {
    QDir().mkpath(QFileInfo(sheetDetailsPath()).absolutePath());
    {
        QFile file(sheetDetailsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(tavrin::sheetDetailsText({"Old project", "", "", "", "", "2020-01-01"}).c_str());
    }
    QCOMPARE(loadSheetDetails().units, tavrin::UnitSystem::Metric);
    QCOMPARE(loadSheetDetails().project, u"Old project"_s);

    StartedProgram program;
    program.showActive();
    calculateModestPipe(program.c());
    ResultActions& results = program.form().results();
    results.sheetDetails()->trigger();
    SheetDetailsDialog* details = results.sheetDetailsDialog();
    QVERIFY(details);
    QCOMPARE(details->unitsBox()->currentIndex(), 0);
    details->unitsBox()->setCurrentIndex(1);
    details->accept();
    QTRY_COMPARE(loadSheetDetails().units, tavrin::UnitSystem::Us);
    QCOMPARE(loadSheetDetails().project, u"Old project"_s); // the fields kept with it
    QFile saved(sheetDetailsPath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().endsWith("units=us\n"));

    results.sheetDetails()->trigger();
    QTRY_VERIFY(results.sheetDetailsDialog());
    QCOMPARE(results.sheetDetailsDialog()->unitsBox()->currentIndex(), 1);
    results.sheetDetailsDialog()->reject();

    // The saved sheet is in US units: the verdict's stress in psi.
    const QString pdf = QDir(QString::fromStdString(program.dir.path())).filePath(u"us.pdf"_s);
    Answer<QFileDialog> save([&](QFileDialog* dialog) { chooseFile(dialog, pdf); });
    results.saveSheet()->trigger();
    if (SheetDetailsDialog* asked = results.sheetDetailsDialog()) asked->accept(); // asked once a run
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);
    const QString page1 = pageText(pdf, 1);
    QVERIFY2(page1.contains(u" psi against the allowable stress of "_s), qPrintable(page1.left(2000)));
    QVERIFY(page1.contains(u"70 MPa as typed"_s));

    results.compareSizes()->trigger();
    CompareSizesDialog* compare = results.compareDialog();
    QVERIFY(compare);
    QCOMPARE(compare->units(), tavrin::UnitSystem::Us);
    QCOMPARE(compare->unitsBox()->currentIndex(), 1);
    const auto header = [compare](int column) {
        return compare->table()->model()->headerData(column, Qt::Horizontal).toString();
    };
    QCOMPARE(header(CompareSizesDialog::FirstResultColumn), u"OD (in)"_s);
    QCOMPARE(header(CompareSizesDialog::FirstResultColumn + 5), u"Stress (psi)"_s);
    compare->unitsBox()->setCurrentIndex(0);
    QCOMPARE(compare->units(), tavrin::UnitSystem::Metric);
    QCOMPARE(header(CompareSizesDialog::FirstResultColumn + 5), u"Stress (MPa)"_s);
    compare->close();
    QFile::remove(sheetDetailsPath());
}

QTEST_MAIN(SheetActionsTest)
#include "test_sheet_actions.moc"
