// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first start: in a folder without a catalogue the "File not found." box says in
// its details which file it looked for, in which folder, and where the sample catalogue is
// installed; in a folder holding the sample catalogue (what the desktop launcher prepares) it
// starts without a message, and a second start brings back the entries of the first.

#include <filesystem>

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/CompletingComboBox.h"

using namespace uitest;
using tavrin::testing::ScratchDir;
namespace fs = std::filesystem;

class FirstStartTest : public QObject {
    Q_OBJECT
private slots:
    void missingCatalogueFileIsNamed_data();
    void missingCatalogueFileIsNamed();
    void sampleCatalogueStartsCleanAndKeepsTheEntries();
};

void FirstStartTest::missingCatalogueFileIsNamed_data() {
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<QString>("missing");
    QTest::newRow("empty folder") << false << "\"PipeData 01.dbs\"";
    QTest::newRow("no alloy file") << true << "\"SSMaterialData 01.dbs\"";
}

void FirstStartTest::missingCatalogueFileIsNamed() {
    QFETCH(bool, catalogue);
    QFETCH(QString, missing);
    ScratchDir dir;
    if (catalogue) writeCatalogue();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();

    QCOMPARE(answerer.boxes.size(), std::size_t(1));
    const SeenBox& box = answerer.boxes.front();
    QCOMPARE(box.text, QStringLiteral("File not found."));
    QCOMPARE(box.buttons, 1);
    QVERIFY(box.okIsDefaultAndEscape);
    const QString folder = QDir::toNativeSeparators(QString::fromStdString(dir.path()));
    QVERIFY2(
        box.details.startsWith(
            QStringLiteral("Looked for %1 in the folder Tavrin reads its catalogue from:\n%2\n").arg(missing, folder)),
        qPrintable(box.details));
    QVERIFY(QDir::isAbsolutePath(sampleCatalogueFolder()));
    QVERIFY(sampleCatalogueFolder().endsWith(QStringLiteral("/share/tavrin/sample")));
    QVERIFY2(box.details.contains(QStringLiteral("installed in\n%1\n").arg(sampleCatalogueFolder())),
             qPrintable(box.details));
    // The window opens as before, on its initial texts.
    QCOMPARE(w.mainWindow->controls().insulationThicknessBox->text(), QStringLiteral("Edit2"));
}

void FirstStartTest::sampleCatalogueStartsCleanAndKeepsTheEntries() {
    ScratchDir dir;
    for (const std::string& name : {tavrin::PipeDataFileName, tavrin::AlloyDataFileName})
        fs::copy_file(fs::path(TAVRIN_BUILD_CATALOGUE_DIR) / name, tavrin::testing::inScratch(name));
    BoxAnswerer answerer;
    {
        const TavrinWindows w = startProgram();
        const TForm1Controls& c = w.mainWindow->controls();
        QCOMPARE(answerer.texts(), QStringList());
        QCOMPARE(c.materialBox->text(), QStringLiteral("Carbon Steel"));
        QVERIFY(c.sizeBox->count() > 30);
        QVERIFY(c.gradeBox->count() > 0);
        c.sizeBox->setText(QStringLiteral("2"));
        w.mainWindow->onSizeChanged();
        c.lengthBox->setText(QStringLiteral("3"));
        c.closeButton->click(); // "Close" saves the entries
        QVERIFY(!w.mainWindow->isVisible());
    }
    const TavrinWindows again = startProgram();
    const TForm1Controls& c = again.mainWindow->controls();
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(c.sizeBox->text(), QStringLiteral("2"));
    QCOMPARE(c.lengthBox->text(), QStringLiteral("3"));
    QVERIFY(itemsOf(c.wallBox).contains(QStringLiteral("STD")));
    c.calculateButton->click();
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(memoLines(c.reportArea).size(), 27);
}

QTEST_MAIN(FirstStartTest)
#include "test_first_start.moc"
