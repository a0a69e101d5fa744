// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a user of a comma locale runs it: the process starts under a real German
// locale, made for the test. The catalogue, written with ".", reads; the defaults and the
// report use ","; what the user types keeps the one number rule.

#include <cstdio>
#include <optional>
#include <stdexcept>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "support/CommaLocale.h"
#include "ui/widgets/CompletingComboBox.h"

using namespace uitest;
using tavrin::testing::readFile;
using tavrin::testing::ScratchDir;

class CommaLocaleTest : public QObject {
    Q_OBJECT
private slots:
    void catalogueReadsAndNumbersUseTheComma();
    void typedEntriesKeepTheUsersSeparator();
};

void CommaLocaleTest::catalogueReadsAndNumbersUseTheComma() {
    ScratchDir dir;
    writeCatalogue(); // "60.30", "3.91", ... as the shipped catalogue writes them
    writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.mainWindow->controls();
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(c.insulationDensityBox->text(), QStringLiteral("0,1")); // the defaults of a first start

    // The wall list of a size sorts its thicknesses, reading them as numbers.
    c.sizeBox->setText(QStringLiteral("2"));
    w.mainWindow->onSizeChanged();
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(itemsOf(c.wallBox), QStringList({"STD", "XS", "SCH 10S", "SCH 40", "SCH 80", "2.77", "3.91", "5.54"}));

    // Stainless, so that the grade's percentage is read too.
    c.materialBox->setText(QStringLiteral("Stainless Steel"));
    w.mainWindow->onMaterialChanged();
    c.wallBox->setText(QStringLiteral("SCH 10S"));
    c.insulationThicknessBox->setText(QStringLiteral("25,5"));
    c.lengthBox->setText(QStringLiteral("3"));
    c.deflectionBox->setText(QStringLiteral("5"));
    c.calculateButton->click();
    QCOMPARE(answerer.texts(), QStringList());
    const QStringList report = memoLines(c.reportArea);
    QCOMPARE(report.size(), 27);
    int numbers = 0;
    for (const QString& line : report) {
        const qsizetype at = line.indexOf(QStringLiteral("= "));
        if (at < 0) continue;
        QVERIFY2(line.mid(at).contains(QLatin1Char(',')) && !line.mid(at).contains(QLatin1Char('.')), qPrintable(line));
        ++numbers;
    }
    QCOMPARE(numbers, 8);
    QVERIFY(QString::fromLatin1(readFile(tavrin::SettingsFileName)).contains(QStringLiteral("\r\n0,1\r\n")));

    // "Load Defults" writes the comma too.
    c.insulationDensityBox->setText(QStringLiteral("7"));
    c.loadDefaultsButton->click();
    QCOMPARE(c.insulationDensityBox->text(), QStringLiteral("0,1"));
}

void CommaLocaleTest::typedEntriesKeepTheUsersSeparator() {
    ScratchDir dir;
    writeCatalogue();
    writeGrades();
    BoxAnswerer answerer;
    const TavrinWindows w = startProgram();
    const TForm1Controls& c = w.mainWindow->controls();
    c.sizeBox->setText(QStringLiteral("2"));
    c.lengthBox->setText(QStringLiteral("3"));
    c.deflectionBox->setText(QStringLiteral("5"));
    c.insulationDensityBox->setText(QStringLiteral("0.1"));
    c.calculateButton->click();
    QCOMPARE(answerer.texts(), QStringList({"'0.1' is not a valid floating point value."}));
    QCOMPARE(c.reportArea->toPlainText(), QString());
}

// The locale must be in place before the application reads it at start.
int main(int argc, char** argv) {
    std::optional<tavrin::testing::CommaLocale> comma;
    try {
        comma.emplace();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "FAIL!  : %s\n", error.what());
        return 1;
    }
    QApplication application(argc, argv);
    if (systemDecimalSeparator() != ',') {
        std::fprintf(stderr, "FAIL!  : the window does not see the comma locale\n");
        return 1;
    }
    CommaLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_comma_locale.moc"
