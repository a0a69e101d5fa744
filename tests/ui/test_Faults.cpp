// SPDX-License-Identifier: GPL-3.0-or-later
// The window when its data files go wrong under it: each fault shows its message in the
// run-time error box, and the window goes on; once the file is back, the next action works.

#include <filesystem>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/widgets/CompletingComboBox.h"

using namespace uitest;
using tavrin::testing::ScratchDir;
using tavrin::testing::readFile;
using tavrin::testing::writeFile;
namespace fs = std::filesystem;

class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void catalogueVanishesBetweenActions();
    void catalogueIsAFolderAtStart();
    void catalogueCutOffMidRecordAtStart();
};

void FaultsTest::catalogueVanishesBetweenActions()
{
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.Form1->controls();
    w.Form1->show();
    QCOMPARE(answerer.texts(), QStringList());
    const std::string catalogue = readFile(tavrin::PipeDataFileName);

    fs::remove(tavrin::PipeDataFileName);
    c.ComboBox1->setText(QStringLiteral("2"));
    w.Form1->ComboBox1Change();
    QCOMPARE(answerer.texts(), QStringList({u"File not found."_s}));
    QCOMPARE(answerer.boxes.back().title, Title);
    QCOMPARE(c.ComboBox4->count(), 0);

    c.Edit1->setText(QStringLiteral("5"));
    c.Button2->click();
    QCOMPARE(answerer.texts(), QStringList({u"File not found."_s, u"File not found."_s}));
    QCOMPARE(c.Memo1->toPlainText(), QString());
    QVERIFY(w.Form1->isVisible());
    QVERIFY(w.Form1->isEnabled());

    // Back in place: the next actions read it afresh.
    answerer.clear();
    writeFile(tavrin::PipeDataFileName, catalogue);
    w.Form1->ComboBox1Change();
    QCOMPARE(itemsOf(c.ComboBox4),
             QStringList({u"STD"_s, u"XS"_s, u"SCH 10S"_s, u"SCH 40"_s, u"SCH 80"_s, u"2.77"_s, u"3.91"_s, u"5.54"_s}));
    c.Button2->click();
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(memoLines(c.Memo1).size(), 27);
}

void FaultsTest::catalogueIsAFolderAtStart()
{
    ScratchDir dir;
    fs::create_directory(tavrin::PipeDataFileName);
    writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.Form1->controls();
    QCOMPARE(answerer.texts(), QStringList({u"File access denied."_s}));
    QCOMPARE(answerer.boxes.front().title, Title);
    QCOMPARE(answerer.boxes.front().details, QString()); // details only for a file not found
    QCOMPARE(c.ComboBox1->count(), 0);
    w.Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form1.get()));
}

void FaultsTest::catalogueCutOffMidRecordAtStart()
{
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    // The last record ("3", schedule 40) loses its last bytes: it is never read, and no
    // message is shown.
    std::string bytes = readFile(tavrin::PipeDataFileName);
    bytes.resize(bytes.size() - 10);
    writeFile(tavrin::PipeDataFileName, bytes);
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.Form1->controls();
    QCOMPARE(answerer.texts(), QStringList());
    QStringList sizes;
    for (std::size_t i = 0; i + 1 < CarbonSizes.size(); ++i) sizes << QString::fromStdString(CarbonSizes[i]);
    QCOMPARE(itemsOf(c.ComboBox1), sizes);
}

QTEST_MAIN(FaultsTest)
#include "test_Faults.moc"
