// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet module, loaded as the window loads it: it writes the calculation sheet as a PDF,
// says when it cannot, and shows the span chart dialog with the values under the pointer.

#include <filesystem>
#include <memory>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "UiTestSupport.h"
#include "calculation/Calculation.h"
#include "ui/CalculationSnapshot.h"
#include "ui/SheetModule.h"

using namespace tavrin;
using namespace tavrin::ui;

// Gives each test a fresh scratch folder with copies of the two catalogue data files. The first
// test has to run while the process has not yet loaded the module; it loads it through
// sheetModule(), and the later tests get that loaded module back. Those tests take their input
// from snapshot(), which runs a real calculation on the scratch catalogue, and pass it to the PDF
// writer or to the chart dialog.
class SheetModuleTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpLoadsNeitherPrintSupportNorCharts(); // first: before any test loads the module
    void writesThePdf();
    void saysWhyThePdfCannotBeWritten();
    void spanChartShowsTheValuesUnderThePointer();

private:
    CalculationSnapshot snapshot() const;
    // Set only between init() and cleanup(); snapshot() dereferences it, so call that only from
    // inside a test.
    std::unique_ptr<testing::ScratchDir> dir_;
};

void SheetModuleTest::init() {
    namespace fs = std::filesystem;
    // Made before the copying, because copy_file does not create a missing folder and fails on a
    // file that already exists.
    dir_ = std::make_unique<testing::ScratchDir>();
    for (const std::string& name : {PipeDataFileName, AlloyDataFileName})
        fs::copy_file(fs::path(TAVRIN_BUILD_CATALOGUE_DIR) / name, tavrin::testing::inScratch(name));
}

void SheetModuleTest::cleanup() {
    // topLevelWidgets() returns a list of its own, so closing windows does not disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    dir_.reset();
}

// Whether a library whose file name contains `name` is mapped into this process.
static bool mapped(const char* name) {
    // Linux lists each mapped file here with its path, so part of a name is enough and a version
    // suffix does not matter. An unreadable list counts as "not mapped".
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

void SheetModuleTest::startUpLoadsNeitherPrintSupportNorCharts() {
    {
        // The inner block destroys the windows before the module is asked for.
        const TavrinWindows windows = uitest::startProgram();
        windows.mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows.mainWindow.get()));
        QVERIFY(!mapped("libtavrin-sheet.so"));
        QVERIFY(!mapped("libQt6PrintSupport"));
        QVERIFY(!mapped("libQt6Charts"));
    }
    QString error;
    QVERIFY2(sheetModule(&error), qPrintable(error));
    // Finding the same names now shows that the checks above did not pass merely through a
    // misspelt name or an unreadable list.
    QVERIFY(mapped("libtavrin-sheet.so"));
    QVERIFY(mapped("libQt6PrintSupport"));
    QVERIFY(mapped("libQt6Charts"));
}

CalculationSnapshot SheetModuleTest::snapshot() const {
    // A 2" STD carbon steel pipe, 1 m long and displaced by 25 mm, which is over-stressed;
    // writesThePdf() relies on that.
    EntryTexts entries{"2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "1", "25", "207", "70"};
    ProgramState state;
    testing::RecordingSink messages;
    const auto snap =
        makeCalculationSnapshot(state, dir_->catalogue(), entries, tavrin::gradeBoxEnabled(entries.Material), messages);
    // QVERIFY returns without a value, so it cannot be used in a function that returns a snapshot;
    // qFatal ends the whole run instead.
    if (!snap) qFatal("the sample calculation failed");
    return *snap;
}

void SheetModuleTest::writesThePdf() {
    QString error;
    SheetModule* module = sheetModule(&error);
    QVERIFY2(module, qPrintable(error));
    QCOMPARE(sheetModule(nullptr), module); // loaded once
    const CalculationSnapshot snap = snapshot();
    // These checks make sure that the sample fills the sheet's parts before the PDF is judged: an
    // over-stress result, report lines, worked steps and curves for several walls.
    QVERIFY(snap.result.overStress);
    QCOMPARE(snap.reportLines.size(), std::size_t{27});
    QVERIFY(snap.workedSteps.size() > 20);
    QCOMPARE(snap.workingFolder, QString::fromStdString(dir_->path()));
    QVERIFY(!snap.span.series().stressRatio.empty());
    QVERIFY(snap.span.series().walls.size() > 3);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("sheet.pdf"));
    std::string failure;
    QVERIFY2(saveSheetPdf(*module, snap, {}, path, &failure), failure.c_str());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.size() > 20000);
    QVERIFY(bytes.contains("/FontFile2")); // embedded TrueType fonts: real text, not a picture
}

void SheetModuleTest::saysWhyThePdfCannotBeWritten() {
    SheetModule* module = sheetModule(nullptr);
    QVERIFY(module);
    std::string error;
    // The scratch folder has no such subfolder, so the file cannot be created, whatever the user's
    // rights.
    const QString path =
        QDir(QString::fromStdString(dir_->path())).filePath(QStringLiteral("no such folder/sheet.pdf"));
    QVERIFY(!saveSheetPdf(*module, snapshot(), {}, path, &error));
    // The message is compared whole: the path as passed in, then the reason.
    QCOMPARE(QString::fromStdString(error), path + QStringLiteral(": Invalid filename."));
}

void SheetModuleTest::spanChartShowsTheValuesUnderThePointer() {
    SheetModule* module = sheetModule(nullptr);
    QVERIFY(module);
    // Declared before the owner of the dialog, so the dialog is destroyed first and leaves its
    // parent's children. The other way round, the parent would delete it and the unique_ptr would
    // delete it again.
    QWidget parent;
    const std::unique_ptr<QWidget> owned(module->spanChart(snapshot(), &parent, nullptr, UnitSystem::Metric));
    QWidget* dialog = owned.get();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("SpanChartDialog"));
    // Otherwise closing the dialog would delete it while the unique_ptr still holds it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QWidget* ratio = dialog->findChild<QWidget*>(QStringLiteral("StressRatioChart"));
    QWidget* force = dialog->findChild<QWidget*>(QStringLiteral("TipForceChart"));
    QVERIFY(ratio && force);
    QVERIFY(!ratio->accessibleName().isEmpty());
    auto* values = dialog->findChild<QLabel*>(QStringLiteral("PointerValues"));
    QVERIFY(values);

    // The middle of the plot: a length, its stress ratio and every wall's force.
    auto* view = qobject_cast<QAbstractScrollArea*>(ratio);
    QVERIFY(view);
    // A scroll area receives mouse events on its viewport, so the pointer is moved there and not
    // over the outer widget.
    QWidget* viewport = view->viewport();
    QTest::mouseMove(viewport, viewport->rect().center());
    // Retried while events are processed, since the label changes only once the move has been
    // handled; the two checks after it read the text already there.
    QTRY_VERIFY(values->text().startsWith(QStringLiteral("length ")));
    QVERIFY(values->text().contains(QStringLiteral("stress ratio ")));
    QVERIFY(values->text().contains(QStringLiteral("tip force, STD")));

    // The picture is written only when the variable names a folder; the test's result does not
    // depend on it.
    if (const QByteArray shots = qgetenv("TAVRIN_SCREENSHOT_DIR"); !shots.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/span-chart.png"));
}

QTEST_MAIN(SheetModuleTest)
#include "test_sheet_module.moc"
