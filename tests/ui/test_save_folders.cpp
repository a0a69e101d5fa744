// SPDX-License-Identifier: GPL-3.0-or-later
// Where the save dialogs start: at first the user's documents folder (never the folder the
// catalogue is read from), then for each kind of file the folder that kind was last saved in.

#include <functional>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "CompareSupport.h"
#include "UiTestSupport.h"
#include "ui/EntriesFileActions.h"
#include "ui/SaveFolders.h"
#include "ui/results/CompareSizesDialog.h"
#include "ui/results/ResultActions.h"
#include "ui/results/SheetDetailsDialog.h"

using namespace uitest;

namespace {

// A file dialog that offers its starting path into `offered` and saves as `path` (or is
// cancelled when `path` is empty).
std::function<void(QFileDialog*)> saveAs(QString& offered, const QString& path) {
    return [&offered, path](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        offered = QDir(dialog->directory()).filePath(name ? name->text() : QString());
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        chooseFile(dialog, path);
    };
}

QString scratchPath(const QString& name) {
    return QDir(QString::fromStdString(tavrin::testing::scratchFolder())).filePath(name);
}

} // namespace

class SaveFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void atFirstTheDocumentsFolder();
    void eachKindKeepsTheFolderItWasLastSavedIn();
};

void SaveFoldersTest::atFirstTheDocumentsFolder() {
    tavrin::testing::ScratchDir dir;
    qputenv("HOME", dir.path().c_str());
    // No documents folder: the home folder.
    QCOMPARE(startFolder(FileKind::Csv), QDir::homePath());
    QVERIFY(QDir().mkpath(QString::fromStdString(dir.file("Documents"))));
    for (const FileKind kind : {FileKind::Sheet, FileKind::Entries, FileKind::Csv})
        QCOMPARE(startFolder(kind), QString::fromStdString(dir.file("Documents")));
}

void SaveFoldersTest::eachKindKeepsTheFolderItWasLastSavedIn() {
    StartedProgram program;
    const QString home = scratchPath(u"home"_s);
    QVERIFY(QDir().mkpath(home + u"/Documents"_s));
    qputenv("HOME", QFile::encodeName(home));
    const QString documents = home + u"/Documents"_s;
    program.showActive();
    const TForm1Controls& c = program.c();
    c.sizeBox->setText(u"2"_s);
    c.wallBox->setText(u"STD"_s);
    c.calculateButton->click();
    QCOMPARE(program.answerer.texts(), QStringList());
    ResultActions& results = program.form().results();
    QVERIFY(QDir().mkpath(scratchPath(u"sheets"_s)) && QDir().mkpath(scratchPath(u"cases"_s)) &&
            QDir().mkpath(scratchPath(u"tables"_s)));

    // The sheet: the documents folder, not the catalogue's; then the folder it was saved in.
    QString offered;
    {
        Answer<SheetDetailsDialog> details([](SheetDetailsDialog* dialog) { dialog->accept(); });
        Answer<QFileDialog> save(saveAs(offered, scratchPath(u"sheets/rack.pdf"_s)));
        results.saveSheet()->trigger();
        QTRY_VERIFY(save.answered);
    }
    QCOMPARE(offered, documents + u"/Tavrin 2 STD.pdf"_s);
    QTRY_VERIFY(QFile::exists(scratchPath(u"sheets/rack.pdf"_s)));
    {
        Answer<QFileDialog> save(saveAs(offered, QString()));
        results.saveSheet()->trigger();
        QTRY_VERIFY(save.answered);
    }
    QCOMPARE(offered, scratchPath(u"sheets/Tavrin 2 STD.pdf"_s));
    // Print to File offers the same folder.
    {
        QString printFile;
        Answer<QPrintDialog> print([&](QPrintDialog* dialog) {
            printFile = dialog->printer()->outputFileName();
            dialog->reject();
        });
        results.print()->trigger();
        QTRY_VERIFY(print.answered);
        QCOMPARE(printFile, scratchPath(u"sheets/Tavrin 2 STD.pdf"_s));
    }

    // The entries: a kind of their own, still the documents folder; then theirs, for Open too.
    {
        Answer<QFileDialog> save(saveAs(offered, scratchPath(u"cases/leg.ini"_s)));
        program.form().entriesFile().saveAs()->trigger();
        QTRY_VERIFY(save.answered);
    }
    QCOMPARE(offered, documents + u"/Tavrin 2 STD.ini"_s);
    QVERIFY(QFile::exists(scratchPath(u"cases/leg.ini"_s)));
    QCOMPARE(startFolder(FileKind::Entries), scratchPath(u"cases"_s));
    {
        QString openedIn;
        Answer<QFileDialog> open([&](QFileDialog* dialog) {
            openedIn = dialog->directory().absolutePath();
            dialog->reject();
        });
        program.form().entriesFile().open()->trigger();
        QTRY_VERIFY(open.answered);
        QCOMPARE(openedIn, scratchPath(u"cases"_s));
    }

    // The table of Compare Sizes: the documents folder, then its own.
    CompareSizesDialog* compare = openCompare(program.form());
    QVERIFY(compare);
    {
        Answer<QFileDialog> save(saveAs(offered, scratchPath(u"tables/sizes.csv"_s)));
        compare->exportButton()->click();
        QTRY_VERIFY(save.answered);
    }
    QCOMPARE(offered, documents + u"/sizes.csv"_s);
    QTRY_VERIFY(QFile::exists(scratchPath(u"tables/sizes.csv"_s)));
    {
        Answer<QFileDialog> save(saveAs(offered, QString()));
        compare->exportButton()->click();
        QTRY_VERIFY(save.answered);
    }
    QCOMPARE(offered, scratchPath(u"tables/sizes.csv"_s));
    // And the sheet's folder has not moved.
    QCOMPARE(startFolder(FileKind::Sheet), scratchPath(u"sheets"_s));
}

QTEST_MAIN(SaveFoldersTest)
#include "test_save_folders.moc"
