// SPDX-License-Identifier: GPL-3.0-or-later
// The entries as the user typed them: a box holds a line as long as the settings file's reader
// takes, a character that an entries file cannot hold is refused with a message naming its box
// (nothing written), and after a failed "Calculate" the focus is on the box whose text failed.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "data/VarConst.h"
#include "runtime/TextFile.h"
#include "settings/Settings.h"

using namespace uitest;
using tavrin::testing::readFile;

namespace {

const std::vector<std::string> Settings = {"2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "5", "207", "70"};

// Whether `box` (or its edit field) is its window's focus widget: the one that has the keys
// while the window is active, and gets them back when it is activated again (the offscreen
// platform activates no window after a message box).
bool hasFocus(QWidget* box) {
    QWidget* focus = box->window()->focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

QLineEdit* editOf(QWidget* box) {
    if (auto* combo = qobject_cast<CompletingComboBox*>(box)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

} // namespace

class EntryTextsTest : public QObject {
    Q_OBJECT
private slots:
    void aLongLineIsKeptWhole();
    void aCharacterBeyondLatin1IsRefused_data();
    void aCharacterBeyondLatin1IsRefused();
    void theFocusGoesToTheBoxThatFailed_data();
    void theFocusGoesToTheBoxThatFailed();
};

void EntryTextsTest::aLongLineIsKeptWhole() {
    // 40,000 blanks before the number: longer than QLineEdit's own limit of 32,767.
    const std::string longDensity = std::string(40000, ' ') + "1";
    std::vector<std::string> settings = Settings;
    settings[6] = longDensity;
    StartedProgram program(settings);
    program.showActive();
    const TForm1Controls& c = program.c();
    QCOMPARE(c.fluidDensityBox->text().size(), qsizetype(longDensity.size()));
    for (QWidget* box : std::initializer_list<QWidget*>{c.sizeBox, c.wallBox, c.materialBox, c.gradeBox, c.lengthBox,
                                                        c.fluidDensityBox, c.allowableStressBox})
        QCOMPARE(editOf(box)->maxLength(), int(tavrin::MaxLineBytes));

    // A character typed at its end is kept too, and "Calculate" saves the line whole.
    c.fluidDensityBox->setFocus();
    QTest::keyClick(c.fluidDensityBox, Qt::Key_End);
    QTest::keyClick(c.fluidDensityBox, '0');
    c.calculateButton->click();
    QVERIFY(program.answerer.boxes.empty());
    const std::string saved = readFile(tavrin::SettingsFileName);
    QVERIFY(saved.find("\r\n" + longDensity + "0\r\n") != std::string::npos);
    QCOMPARE(saved.size(), tavrin::settingsFileText(program.form().entries()).size());
}

void EntryTextsTest::aCharacterBeyondLatin1IsRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("euro in the length") << u"Edit5"_s << u"3\u20ac"_s << u"Pipe Length (m)"_s << u"\u20ac"_s;
    QTest::newRow("lambda in the wall") << u"ComboBox4"_s << u"\u03bb40"_s << u"Wall Thk. (mm)"_s << u"\u03bb"_s;
    QTest::newRow("beyond the BMP in the allowable stress")
        << u"Edit7"_s << u"70 \U0001d706"_s << u"Allow. Stress (MPa)"_s << u"\U0001d706"_s;
}

void EntryTextsTest::aCharacterBeyondLatin1IsRefused() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    StartedProgram program(Settings);
    program.showActive();
    const TForm1Controls& c = program.c();
    c.calculateButton->click();
    const QStringList report = memoLines(c.reportArea);
    const std::string settingsBefore = readFile(tavrin::SettingsFileName);

    QWidget* target = program.form().findChild<QWidget*>(box);
    QVERIFY(target);
    editOf(target)->setText(text);
    const QString message =
        u"The box \"%1\" holds \"%2\", a character that an entries file cannot hold (its characters are Latin-1). "
        "Nothing was saved."_s.arg(caption, shown);

    // "Calculate": refused, nothing saved or calculated, the box named and focused.
    c.calculateButton->setFocus();
    program.answerer.clear();
    QTest::keyClick(c.calculateButton, Qt::Key_Return);
    QCOMPARE(program.answerer.texts(), QStringList{message});
    QCOMPARE(program.answerer.boxes.front().title, u"Error"_s);
    QCOMPARE(readFile(tavrin::SettingsFileName), settingsBefore);
    QCOMPARE(memoLines(c.reportArea), report);
    QVERIFY(hasFocus(target));

    // Save Entries As...: refused before a file name is asked for.
    program.answerer.clear();
    bool askedForName = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            askedForName = true;
            dialog->reject();
        }
    });
    poll.start();
    program.showActive(); // the offscreen platform leaves it inactive after the message
    QTest::keySequence(c.lengthBox, QKeySequence(u"Ctrl+Shift+S"_s));
    QCOMPARE(program.answerer.texts(), QStringList{message});
    QVERIFY(!askedForName);

    // Close: refused as well; the window stays open and the file as it was.
    program.answerer.clear();
    c.closeButton->click();
    QCOMPARE(program.answerer.texts(), QStringList{message});
    QVERIFY(program.form().isVisible());
    QCOMPARE(readFile(tavrin::SettingsFileName), settingsBefore);
}

void EntryTextsTest::theFocusGoesToTheBoxThatFailed_data() {
    QTest::addColumn<QStringList>("boxes"); // boxes given the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("message");
    const QString notValid = u"'%1' is not a valid floating point value."_s;
    QTest::newRow("the length") << QStringList{u"Edit5"_s} << u"abc"_s << u"Edit5"_s << notValid.arg(u"abc"_s);
    QTest::newRow("the fluid density, empty")
        << QStringList{u"Edit4"_s} << QString() << u"Edit4"_s << notValid.arg(""_L1);
    // Two boxes of the same text: the one converted first, which is the one that failed. The
    // allowable stress is converted before the modulus, though it comes after it on screen.
    QTest::newRow("insulation thickness before length")
        << QStringList{u"Edit5"_s, u"Edit2"_s} << u"x"_s << u"Edit2"_s << notValid.arg(u"x"_s);
    QTest::newRow("allowable stress before modulus")
        << QStringList{u"Edit6"_s, u"Edit7"_s} << u"y"_s << u"Edit7"_s << notValid.arg(u"y"_s);
    QTest::newRow("no such wall") << QStringList{u"ComboBox4"_s} << u"NOPE"_s << u"ComboBox1"_s
                                  << u"Error in input data."_s;
}

void EntryTextsTest::theFocusGoesToTheBoxThatFailed() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, text);
    QFETCH(QString, focused);
    QFETCH(QString, message);
    StartedProgram program(Settings);
    program.showActive();
    const TForm1Controls& c = program.c();
    for (const QString& name : boxes) editOf(program.form().findChild<QWidget*>(name))->setText(text);
    c.calculateButton->setFocus();
    program.answerer.clear();
    QTest::keyClick(c.calculateButton, Qt::Key_Return);
    QCOMPARE(program.answerer.texts(), QStringList{message});
    QVERIFY(hasFocus(program.form().findChild<QWidget*>(focused)));
}

QTEST_MAIN(EntryTextsTest)
#include "test_entry_texts.moc"
