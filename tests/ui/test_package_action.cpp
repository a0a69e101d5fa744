// SPDX-License-Identifier: GPL-3.0-or-later
// "Calculation Package..." from the real window's report menu, before any calculation: a CASES
// file is chosen, then the Sheet Details, then where to save; the PDF holds the cover with the
// details and the summary of every case, and the cases not calculated are said in a box. A
// malformed CASES file is said with its line, and nothing is written.

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "ui/results/ResultActions.h"
#include "ui/results/SheetDetailsDialog.h"

using namespace uitest;

namespace {

// Answers the file dialogs that appear, in turn, each with the next file of `files` (accepted),
// or rejected for an empty one.
struct FileAnswers : QObject {
    QTimer timer;
    QStringList files;
    int answered = 0;
    explicit FileAnswers(QStringList given) : files(std::move(given)) {
        connect(&timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    if (answered >= files.size()) return;
                    const QString file = files.at(answered++);
                    if (file.isEmpty()) {
                        dialog->reject();
                    } else {
                        chooseFile(dialog, file);
                    }
                    return;
                }
        });
        timer.start(20);
    }
};

// The text of the PDF's pages `first` to `last`, or of every page.
QString pdfText(const QString& pdf, int first = 1, int last = 0) {
    QStringList args{u"-enc"_s, u"UTF-8"_s, u"-f"_s, QString::number(first)};
    if (last > 0) args << u"-l"_s << QString::number(last);
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, args << pdf << u"-"_s);
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

const QByteArray Header = "case,size,material,grade,wall,insulation_thickness_mm,insulation_density,fluid_density,"
                          "pipe_length_m,max_deflection_mm,elastic_modulus_gpa,allowable_stress_mpa\r\n";

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class PackageActionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesThePackageOfEveryCaseAndSaysWhichFailed();
    void malformedCasesAreSaidAndNothingIsWritten();

private:
    QTemporaryDir config_;
};

void PackageActionTest::initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

void PackageActionTest::writesThePackageOfEveryCaseAndSaysWhichFailed() {
    StartedProgram program;
    program.showActive();
    ResultActions& results = program.form().results();
    const std::unique_ptr<QMenu> menu(results.contextMenu(QPoint(5, 5)));
    QVERIFY(menu->actions().contains(results.calculationPackage()));
    QVERIFY(results.calculationPackage()->isEnabled()); // no calculation needed

    const QDir dir(QString::fromStdString(program.dir.path()));
    const QString cases = dir.filePath(u"line list.csv"_s), pdf = dir.filePath(u"package.pdf"_s);
    writeFile(cases, Header + "rack 1,2,Carbon Steel,,STD,0,0.1,1,3,5,207,70\r\n"
                              "rack 2,2,Carbon Steel,,XXX,0,0.1,1,3,5,207,70\r\n"
                              "rack 3,2,Carbon Steel,,XS,0,0.1,1,1.5,30,207,70\r\n");
    FileAnswers answers({cases, pdf});
    results.calculationPackage()->trigger(); // returns once the cases file is chosen
    QCOMPARE(answers.answered, 1);
    SheetDetailsDialog* details = results.sheetDetailsDialog();
    QVERIFY(details);
    details->box(1)->setText(u"CW-0412"_s);
    details->accept();
    QTRY_COMPARE(answers.answered, 2);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 30000);
    QTRY_COMPARE(program.answerer.texts().size(), 1);
    QCOMPARE(program.answerer.texts().constFirst(),
             u"The package is written without the sheets of 1 of its 3 cases, which were not calculated:\n"
             "rack 2 not calculated: Error in input data."_s);

    const QString text = pdfText(pdf);
    QVERIFY(text.contains(u"Calculation Package"_s));
    QVERIFY(text.contains(u"CW-0412"_s));
    QVERIFY(text.contains(u"OVER-STRESS: 1 of 3 legs is over-stressed."_s));
    const QString summary = pdfText(pdf, 2, 2); // the cases in the order of the file
    QVERIFY(summary.contains(u"NOT CALCULATED: Error in input data."_s));
    QVERIFY(summary.indexOf(u"rack 1"_s) >= 0);
    QVERIFY(summary.indexOf(u"rack 1"_s) < summary.indexOf(u"rack 2"_s));
    QVERIFY(summary.indexOf(u"rack 2"_s) < summary.indexOf(u"rack 3"_s));
    QVERIFY(text.contains(u"rack 3: 2\" XS, Carbon Steel, length 1.5 m"_s)); // a sheet's footer
    QVERIFY(!text.contains(u"rack 2: 2\""_s));                               // no sheet for the failure
}

void PackageActionTest::malformedCasesAreSaidAndNothingIsWritten() {
    StartedProgram program;
    program.showActive();
    ResultActions& results = program.form().results();
    const QDir dir(QString::fromStdString(program.dir.path()));
    const QString cases = dir.filePath(u"short.csv"_s), pdf = dir.filePath(u"never.pdf"_s);
    writeFile(cases, Header + "rack 1,2,Carbon Steel,,STD,0,0.1,1,3,5,207,70\r\nrack 2,2\r\n");
    FileAnswers answers({cases, pdf});
    results.calculationPackage()->trigger();
    if (SheetDetailsDialog* details = results.sheetDetailsDialog()) details->accept();
    QTRY_COMPARE(answers.answered, 2);
    QTRY_COMPARE(program.answerer.texts(), QStringList({cases + u":3: 2 fields, expected 12"_s}));
    QVERIFY(!QFile::exists(pdf));

    // Cancelled at the cases file: nothing asked after it.
    program.answerer.clear();
    FileAnswers cancelled({QString()});
    results.calculationPackage()->trigger();
    QCOMPARE(cancelled.answered, 1);
    QVERIFY(!results.sheetDetailsDialog());
    QTest::qWait(100);
    QCOMPARE(program.answerer.texts(), QStringList());
}

QTEST_MAIN(PackageActionTest)
#include "test_package_action.moc"
