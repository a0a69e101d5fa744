// SPDX-License-Identifier: GPL-3.0-or-later
// The window when its data files go wrong under it: each fault shows its message in the
// run-time error box, and the window goes on; once the file is back, the next action works.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/CompletingComboBox.h"

using namespace uitest;
using tavrin::testing::readFile;
using tavrin::testing::ScratchDir;
using tavrin::testing::writeFile;
namespace fs = std::filesystem;

class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void catalogueVanishesBetweenActions();
    void catalogueIsAFolderAtStart();
    void catalogueCutOffMidRecordAtStart();
    void gradeListKeepsTheItemsReadBeforeAFailure();
    void settingsLoadFailingPartWayKeepsWhatItRead();
    void errorBoxShowsAMessageWithANulWhole();
    void manyMessagesAtOneStartOfferToShowNoMore();
};

void FaultsTest::catalogueVanishesBetweenActions() {
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.mainWindow->controls();
    w.mainWindow->show();
    QCOMPARE(answerer.texts(), QStringList());
    const std::string catalogue = readFile(tavrin::PipeDataFileName);

    fs::remove(tavrin::testing::inScratch(tavrin::PipeDataFileName));
    c.sizeBox->setText(QStringLiteral("2"));
    w.mainWindow->onSizeChanged();
    QCOMPARE(answerer.texts(), QStringList({u"File not found."_s}));
    QCOMPARE(answerer.boxes.back().title, Title);
    QCOMPARE(c.wallBox->count(), 0);

    c.deflectionBox->setText(QStringLiteral("5"));
    c.calculateButton->click();
    QCOMPARE(answerer.texts(), QStringList({u"File not found."_s, u"File not found."_s}));
    QCOMPARE(c.reportArea->toPlainText(), QString());
    QVERIFY(w.mainWindow->isVisible());
    QVERIFY(w.mainWindow->isEnabled());

    // Back in place: the next actions read it afresh.
    answerer.clear();
    writeFile(tavrin::PipeDataFileName, catalogue);
    w.mainWindow->onSizeChanged();
    QCOMPARE(itemsOf(c.wallBox),
             QStringList({u"STD"_s, u"XS"_s, u"SCH 10S"_s, u"SCH 40"_s, u"SCH 80"_s, u"2.77"_s, u"3.91"_s, u"5.54"_s}));
    c.calculateButton->click();
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(memoLines(c.reportArea).size(), 27);
}

void FaultsTest::catalogueIsAFolderAtStart() {
    ScratchDir dir;
    fs::create_directory(tavrin::testing::inScratch(tavrin::PipeDataFileName));
    writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.mainWindow->controls();
    QCOMPARE(answerer.texts(), QStringList({u"File access denied."_s}));
    QCOMPARE(answerer.boxes.front().title, Title);
    QCOMPARE(answerer.boxes.front().details, QString()); // details only for a file not found
    QCOMPARE(c.sizeBox->count(), 0);
    w.mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.mainWindow.get()));
}

void FaultsTest::catalogueCutOffMidRecordAtStart() {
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
    const TForm1Controls& c = w.mainWindow->controls();
    QCOMPARE(answerer.texts(), QStringList());
    QStringList sizes;
    for (std::size_t i = 0; i + 1 < CarbonSizes.size(); ++i) sizes << QString::fromStdString(CarbonSizes[i]);
    QCOMPARE(itemsOf(c.sizeBox), sizes);
}

// The alloy file is cut short by someone else while the grade list is read at start-up: the
// grade box keeps the names read before the failure, which is shown.
void FaultsTest::gradeListKeepsTheItemsReadBeforeAFailure() {
    ScratchDir dir;
    // A size the size order lacks: its message comes before the grade list is read, and while
    // it is up the test finds the grade box and watches it.
    std::vector<tavrin::testing::PipeRow> rows = catalogueRows();
    rows.push_back({"99", "30.00", "3.00", "2.00", "", "STD", "40"});
    writeCatalogue(rows);
    // 20 000 grade records, the name changing every thousand: far more than one read's block.
    std::vector<tavrin::testing::AlloyRow> grades;
    for (int i = 0; i < 20000; ++i) grades.push_back({"G" + std::to_string(10 + i / 1000), "1.5"});
    tavrin::testing::writeAlloyFile(grades);
    // Cut mid-record after the first 5000 records, once the first grade name is in the box.
    const std::uintmax_t cut = 5000 * sizeof(tavrin::AlloyRecord) + 40;

    BoxAnswerer answerer;
    bool watching = false;
    bool cutDone = false;
    QTimer finder;
    QObject::connect(&finder, &QTimer::timeout, [&] {
        if (watching) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TForm1*>(window);
            if (!form) continue;
            QObject::connect(form->controls().gradeBox->model(), &QAbstractItemModel::rowsInserted, [&] {
                if (!cutDone) fs::resize_file(tavrin::testing::inScratch(tavrin::AlloyDataFileName), cut);
                cutDone = true;
            });
            watching = true;
        }
    });
    finder.start(1);
    const TavrinWindows w = startProgram();
    finder.stop();

    QVERIFY(watching);
    QVERIFY(cutDone);
    QCOMPARE(answerer.texts(), QStringList({"Error #1.99", "Read beyond end of file."}));
    QCOMPARE(itemsOf(w.mainWindow->controls().gradeBox), QStringList({"G10", "G11", "G12", "G13", "G14"}));
    // The start-up stopped there: the entries keep their initial texts.
    QCOMPARE(w.mainWindow->controls().gradeBox->text(), QStringLiteral("ComboBox3"));
}

// The settings file fails part-way at start-up, here on a line that does not fit in the
// memory the program may use: the boxes of the lines read before show them, the others keep
// their initial texts, and the failure is shown.
void FaultsTest::settingsLoadFailingPartWayKeepsWhatItRead() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer does not run under an address-space limit");
#else
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    const std::string head = "2\r\nStainless Steel\r\nTP316\r\n";
    writeFile(tavrin::SettingsFileName, head);
    // Then a line of a gigabyte of zero bytes, a hole that takes no disk space.
    fs::resize_file(tavrin::testing::inScratch(tavrin::SettingsFileName), head.size() + (std::uintmax_t(1) << 30));

    BoxAnswerer answerer;
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_AS, &saved) == 0);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(128) << 20);
    const rlimit limited{room, saved.rlim_max};
    QVERIFY(::setrlimit(RLIMIT_AS, &limited) == 0);
    std::unique_ptr<TForm1> form;
    try {
        form = std::make_unique<TForm1>(Title, dir.catalogue());
    } catch (...) {
    }
    ::setrlimit(RLIMIT_AS, &saved);
    QVERIFY(form);

    // The line is refused at its bound, long before the limit: the box names the file and line.
    const std::string settingsFile = tavrin::testing::inScratch(tavrin::SettingsFileName);
    QCOMPARE(answerer.texts(), QStringList({QString::fromStdString(settingsFile + ":4: Line longer than 1 MiB.")}));
    const TForm1Controls& c = form->controls();
    QCOMPARE(c.sizeBox->text(), QStringLiteral("2"));
    QCOMPARE(c.materialBox->text(), QStringLiteral("Stainless Steel"));
    QCOMPARE(c.gradeBox->text(), QStringLiteral("TP316"));
    QCOMPARE(c.wallBox->text(), QStringLiteral("ComboBox4"));
    QCOMPARE(c.insulationThicknessBox->text(), QStringLiteral("Edit2"));
    QCOMPARE(c.allowableStressBox->text(), QStringLiteral("Edit7"));
#endif
}

// An entry that holds a NUL byte is quoted whole in its conversion message, and the box shows
// all of it, as the command line prints it.
void FaultsTest::errorBoxShowsAMessageWithANulWhole() {
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    writeSettings({"2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", std::string("5\0x", 3), "5", "207", "70"});
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    w.mainWindow->show();
    QCOMPARE(answerer.texts(), QStringList());
    w.mainWindow->controls().calculateButton->click();
    const std::string message = "'5" + std::string(1, '\0') + "x' is not a valid floating point value.";
    QCOMPARE(answerer.texts(), QStringList({QString::fromLatin1(message)}));
}

// A crafted catalogue of twenty unknown sizes: twenty "Error #1." boxes at one start. The first
// few are the plain boxes; the later ones offer to show no more, and once that is chosen the
// rest of the start is counted in one last box. Without the choice every box is shown.
void FaultsTest::manyMessagesAtOneStartOfferToShowNoMore() {
    constexpr int Unknown = 20;
    constexpr int Plain = WindowMessageSink::PlainBoxesAtStart;
    for (const bool stop : {false, true}) {
        ScratchDir dir;
        std::vector<tavrin::testing::PipeRow> rows = catalogueRows();
        for (int n = 0; n < Unknown; ++n)
            rows.push_back({"99-" + std::to_string(n), "30.00", "3.00", "2.00", "", "STD", "40"});
        writeCatalogue(rows);
        writeGrades();
        struct Seen {
            QString text;
            bool offersToStop;
        };
        std::vector<Seen> seen;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            QAbstractButton* ok = nullptr;
            QAbstractButton* noMore = nullptr;
            for (QAbstractButton* b : box->buttons()) (b->text() == u"OK"_s ? ok : noMore) = b;
            seen.push_back({box->text(), noMore != nullptr});
            QVERIFY(ok && box->defaultButton() == ok && box->escapeButton() == ok);
            (stop && noMore ? noMore : ok)->click();
        });
        answer.start(2);
        const TavrinWindows w = startProgram();
        answer.stop();

        const int shown = stop ? Plain + 1 : Unknown;
        QCOMPARE(static_cast<int>(seen.size()), stop ? shown + 1 : shown);
        for (int n = 0; n < shown; ++n) {
            QCOMPARE(seen[n].text, u"Error #1.99-"_s + QString::number(n));
            QCOMPARE(seen[n].offersToStop, n >= Plain);
        }
        if (stop) {
            QCOMPARE(seen.back().text, u"%1 more messages were not shown."_s.arg(Unknown - shown));
            QVERIFY(!seen.back().offersToStop);
        }
        // Past the start every message has its plain box again.
        BoxAnswerer answerer;
        w.mainWindow->controls().materialBox->setText(u"Carbon Steel"_s);
        w.mainWindow->onMaterialChanged();
        w.mainWindow->controls().materialBox->setText(u"Something"_s);
        w.mainWindow->onMaterialChanged();
        QCOMPARE(answerer.texts(), QStringList({u"Error #2."_s}));
        QCOMPARE(answerer.boxes.front().buttons, 1);
    }
}

QTEST_MAIN(FaultsTest)
#include "test_faults.moc"
