// SPDX-License-Identifier: GPL-3.0-or-later
// Save Entries As... and Open Entries... on the real window, through their file dialogs: the
// file holds the settings file's bytes, and opening one sets the boxes, the lists and the grade
// rule as a start with that file as the settings file does, its errors in the error box.

#include <filesystem>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "settings/Settings.h"
#include "ui/EntriesFileActions.h"
#include "ui/SaveFolders.h"

using namespace uitest;
using tavrin::testing::readFile;
using tavrin::testing::writeFile;

namespace {

// Presses `key` in the window and answers the file dialog it opens with `path`. Returns the
// dialog's caption, empty when none opened.
QString answerFileDialog(TForm1& form, const QKeySequence& key, const QString& path, QString* startedIn = nullptr) {
    QString caption;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // The name typed in, then Enter; again on every tick until the dialog has taken it.
        caption = dialog->windowTitle();
        if (startedIn && startedIn->isEmpty()) *startedIn = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll.start();
    form.controls().lengthBox->setFocus();
    QTest::keySequence(form.controls().lengthBox, key);
    return caption;
}

// What a user sees of the entries: the eleven texts, the three lists and the grade rule.
struct WindowState {
    tavrin::EntryTexts entries;
    QStringList sizes, walls, grades;
    bool gradeEnabled = false;
    bool operator==(const WindowState&) const = default;
};

WindowState stateOf(const TForm1& form) {
    const TForm1Controls& c = form.controls();
    return {form.entries(), itemsOf(c.sizeBox), itemsOf(c.wallBox), itemsOf(c.gradeBox), c.gradeBox->isEnabled()};
}

// The file's bytes, empty when there is none.
std::string bytesOf(const std::string& name) {
    return std::filesystem::exists(tavrin::testing::inScratch(name)) ? readFile(name) : std::string();
}

const QKeySequence OpenKey(u"Ctrl+O"_s);
const QKeySequence SaveAsKey(u"Ctrl+Shift+S"_s);

} // namespace

class EntriesFileTest : public QObject {
    Q_OBJECT
private slots:
    void saveWritesTheSettingsFilesBytes();
    void openSetsTheWindowAsAStartWithThatFile_data();
    void openSetsTheWindowAsAStartWithThatFile();
    void fileErrorsGoToTheErrorBox();
    void aFileThatIsNoEntriesFileIsRefused_data();
    void aFileThatIsNoEntriesFileIsRefused();
};

void EntriesFileTest::saveWritesTheSettingsFilesBytes() {
    StartedProgram program;
    program.showActive();
    const TForm1Controls& c = program.c();
    // Blanks kept, a Latin-1 byte kept, an empty entry kept.
    c.sizeBox->setText(u"2"_s);
    c.wallBox->setText(u" STD "_s);
    c.fluidDensityBox->setText(u"0\u00b79"_s);
    c.insulationThicknessBox->setText(QString());
    c.lengthBox->setText(u"3"_s);

    const QString path = QString::fromStdString(tavrin::testing::inScratch("leg 7.ini"));
    QString startedIn;
    const QString expected = startFolder(FileKind::Entries);
    QCOMPARE(answerFileDialog(program.form(), SaveAsKey, path, &startedIn), u"Save Entries As"_s);
    // Where the save dialogs start for entries (SaveFolders.h), not the catalogue's folder.
    QCOMPARE(startedIn, expected);
    QVERIFY(program.answerer.boxes.empty());
    const std::string saved = readFile("leg 7.ini");
    QCOMPARE(saved, tavrin::settingsFileText(program.form().entries()));

    // The same bytes as the settings file that "Calculate" writes.
    c.calculateButton->click();
    QCOMPARE(saved, readFile(tavrin::SettingsFileName));
    QVERIFY(saved.find(" STD \r\n") != std::string::npos);
    QVERIFY(saved.find("0\xb7"
                       "9\r\n") != std::string::npos);
}

void EntriesFileTest::openSetsTheWindowAsAStartWithThatFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("stainless, CR LF") << QByteArray("2\r\nStainless Steel\r\nTP316\r\n10S\r\n25\r\n0.2\r\n1.1\r\n4\r\n"
                                                    "10\r\n193\r\n100\r\n");
    QTest::newRow("carbon, LF only, no last line end")
        << QByteArray("1 1/2\nCarbon Steel\nTP304\nSTD\n0\n0.1\n1\n2\n3\n207\n70");
    QTest::newRow("a final empty line, Ctrl-Z")
        << QByteArray("1\r\nCarbon Steel\r\nTP304\r\nSTD\r\n0\r\n0.1\r\n1\r\n2\r\n3\r\n207\r\n70\r\n\r\n\x1a");
    QTest::newRow("a material of no list: Error #2.")
        << QByteArray("1\r\ncarbon steel\r\nTP304\r\nSTD\r\n0\r\n0.1\r\n1\r\n2\r\n3\r\n207\r\n70\r\n");
}

void EntriesFileTest::openSetsTheWindowAsAStartWithThatFile() {
    QFETCH(QByteArray, content);
    const std::string bytes = content.toStdString();

    // The start with this file as its settings file (done with before the next start, so that
    // its box answerer answers only its own boxes).
    WindowState atStart;
    QStringList startMessages;
    {
        const StartedProgram started({}, [&] { writeFile(tavrin::SettingsFileName, bytes); });
        atStart = stateOf(started.form());
        startMessages = started.answerer.texts();
    }

    // A start without one, then Open Entries... of the same bytes in another name.
    StartedProgram program;
    program.showActive();
    program.answerer.clear();
    writeFile("leg.ini", bytes);
    const std::string settingsBefore = bytesOf(tavrin::SettingsFileName);
    QCOMPARE(answerFileDialog(program.form(), OpenKey, QString::fromStdString(tavrin::testing::inScratch("leg.ini"))),
             u"Open Entries"_s);
    QCOMPARE(stateOf(program.form()), atStart);
    QCOMPARE(program.answerer.texts(), startMessages);
    // Opening writes nothing; the next "Calculate" keeps the entries in the settings file.
    QCOMPARE(bytesOf(tavrin::SettingsFileName), settingsBefore);
}

void EntriesFileTest::fileErrorsGoToTheErrorBox() {
    StartedProgram program;
    program.showActive();
    const WindowState before = stateOf(program.form());
    std::filesystem::create_directory(tavrin::testing::inScratch("folder.ini"));
    struct Case {
        const char* name;
        QString message;
    };
    for (const Case& k : {Case{"missing.ini", u"File not found."_s}, Case{"folder.ini", u"File access denied."_s}}) {
        program.answerer.clear();
        program.form().openEntries(tavrin::testing::inScratch(k.name));
        QCOMPARE(program.answerer.boxes.size(), std::size_t(1));
        const SeenBox& box = program.answerer.boxes.front();
        QCOMPARE(box.text, k.message);
        QCOMPARE(box.title, Title);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.details.isEmpty()); // not the advice about the catalogue files
        QCOMPARE(stateOf(program.form()), before);
    }

    // A file error on saving: a folder that does not exist.
    program.answerer.clear();
    program.form().entriesFile().saveTo(QString::fromStdString(tavrin::testing::inScratch("no such folder/leg.ini")));
    QCOMPARE(program.answerer.boxes.size(), std::size_t(1));
    QCOMPARE(program.answerer.boxes.front().title, Title);
    QCOMPARE(program.answerer.boxes.front().icon, QMessageBox::Critical);
    QVERIFY(!std::filesystem::exists("no such folder"));
}

void EntriesFileTest::aFileThatIsNoEntriesFileIsRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << QByteArray() << u"it is empty."_s;
    QTest::newRow("three lines") << QByteArray("3\r\nCarbon Steel\r\nTP316\r\n") << u"it has 3 lines, not eleven."_s;
    QTest::newRow("another program's INI")
        << QByteArray("[General]\ngeometry=@ByteArray(1)\nlast=2\n") << u"it has 3 lines, not eleven."_s;
    QTest::newRow("twelve lines")
        << QByteArray("1\r\nCarbon Steel\r\nTP304\r\nSTD\r\n0\r\n0.1\r\n1\r\n2\r\n3\r\n207\r\n70\r\nextra\r\n")
        << u"it has 12 lines, not eleven."_s;
    QTest::newRow("a NUL byte")
        << QByteArray("2\r\nCarbon Steel\r\nTP304\r\nS\0TD\r\n0\r\n0.1\r\n1\r\n2\r\n3\r\n207\r\n70\r\n", 56)
        << u"it holds a NUL byte on line 4."_s;
    // 3 MB of random bytes, as an image or an archive would be.
    QByteArray random(3 * 1024 * 1024, Qt::Uninitialized);
    quint32 seed = 12345;
    for (char& byte : random) byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    QTest::newRow("3 MB of random bytes") << random << u"it is larger than 64 KiB."_s;
}

void EntriesFileTest::aFileThatIsNoEntriesFileIsRefused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    StartedProgram program;
    program.showActive();
    program.c().lengthBox->setText(u"4.5"_s); // a text of the user's, not yet saved
    const WindowState before = stateOf(program.form());
    const std::string settingsBefore = bytesOf(tavrin::SettingsFileName);
    program.answerer.clear();
    writeFile("other.ini", content.toStdString());
    const QString path = QString::fromStdString(tavrin::testing::inScratch("other.ini"));
    QCOMPARE(answerFileDialog(program.form(), OpenKey, path), u"Open Entries"_s);

    QCOMPARE(program.answerer.boxes.size(), std::size_t(1));
    const SeenBox& box = program.answerer.boxes.front();
    QCOMPARE(box.text, u"\"%1\" is not an entries file (eleven lines, one entry text a line): "_s.arg(path) + problem);
    QCOMPARE(box.title, u"Error"_s);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(stateOf(program.form()), before);
    QCOMPARE(bytesOf(tavrin::SettingsFileName), settingsBefore);
}

QTEST_MAIN(EntriesFileTest)
#include "test_entries_file.moc"
