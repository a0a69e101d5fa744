// SPDX-License-Identifier: GPL-3.0-or-later
// The About and nomenclature dialogs: opening disables the main window and shows the
// forbidden cursor; OK (or Enter, or Esc) hides the dialog and gives the window back.

#include <filesystem>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/widgets/SketchView.h"

using namespace uitest;
using tavrin::testing::ScratchDir;

namespace {

// Opens the two secondary dialogs with mouse clicks on the main window, closes them by button or
// key, and checks what state both windows are left in; a last test pins the dialogs' texts, sizes
// and drawings. The string `which` picks both the control to click and the dialog to look at, so
// the two always have to agree. Each test builds its own Program and so starts from fresh windows
// and files. No settings file is written beforehand, which lets its appearance serve as the sign
// that the main window's Button1 has acted.
struct Program : StartedProgram {
    Program()
    {
        w.Form1->show();
        QApplication::setActiveWindow(w.Form1.get());
    }
    // Any string but "About" means the nomenclature dialog. The cast gives both branches of the
    // conditional the common base type.
    OwnedDialog* dialog(const QString& which) const
    {
        return which == u"About"_s ? static_cast<OwnedDialog*>(w.Form2.get()) : w.Form3.get();
    }
    // Opens a dialog with the mouse, as the user does.
    void open(const QString& which) const
    {
        // The picture is a widget of 249 by 145 pixels, so the point (120, 70) falls close to its
        // middle.
        if (which == u"About"_s)
            QTest::mouseClick(w.Form1->controls().Button4, Qt::LeftButton);
        else
            QTest::mouseClick(w.Form1->controls().Image1, Qt::LeftButton, {}, QPoint(120, 70));
    }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void openingDisablesTheMainWindow_data();
    void openingDisablesTheMainWindow();
    void enterAndEscActAsOk_data();
    void enterAndEscActAsOk();
    void dialogsAsBuilt();
};

void DialogsTest::openingDisablesTheMainWindow_data()
{
    // The column's type must be the one QFETCH names in the test; Qt Test stores the plain
    // literals below as QString.
    QTest::addColumn<QString>("which");
    QTest::newRow("About") << "About";
    QTest::newRow("nomenclature") << "Nomenclature";
}

void DialogsTest::openingDisablesTheMainWindow()
{
    QFETCH(QString, which);
    Program p;
    TForm1* form = p.w.Form1.get();
    QVERIFY(!p.w.Form2->isVisible());
    QVERIFY(!p.w.Form3->isVisible());

    // Both rounds use the same windows, so the second one starts from whatever the first OK left
    // behind.
    for (int round = 0; round < 2; ++round) { // a second opening behaves the same
        p.open(which);
        OwnedDialog* dialog = p.dialog(which);
        QVERIFY(dialog->isVisible());
        QVERIFY(!form->isEnabled());
        QCOMPARE(form->cursor().shape(), Qt::ForbiddenCursor);
        QVERIFY(!p.dialog(which == u"About"_s ? u"Nomenclature"_s : u"About"_s)->isVisible());

        // Clicks on the main window do nothing meanwhile.
        QTest::mouseClick(form->controls().Button2, Qt::LeftButton);
        // Button1 would hide the window and write the settings file, as the end of this test
        // shows; the checks below look for those effects.
        QTest::mouseClick(form->controls().Button1, Qt::LeftButton);
        QVERIFY(form->isVisible());
        QCOMPARE(form->controls().Memo1->toPlainText(), QString());
        // The path is relative, so this looks in the working directory.
        QVERIFY(!std::filesystem::exists(tavrin::SettingsFileName));

        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(form->isEnabled());
        QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    }
    // And the window takes clicks again at once.
    QTest::mouseClick(form->controls().Button1, Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(std::filesystem::exists(tavrin::SettingsFileName));
    // The watcher has run since start-up, so an empty list means no message box was answered
    // during the whole test.
    QCOMPARE(p.answerer.texts(), QStringList());
}

void DialogsTest::enterAndEscActAsOk_data()
{
    QTest::addColumn<QString>("which");
    // Keys are kept as plain int in the table and cast back to Qt::Key when sent.
    QTest::addColumn<int>("key");
    QTest::newRow("About, Enter") << "About" << int(Qt::Key_Return);
    QTest::newRow("About, Esc") << "About" << int(Qt::Key_Escape);
    QTest::newRow("nomenclature, Enter") << "Nomenclature" << int(Qt::Key_Return);
    QTest::newRow("nomenclature, Esc") << "Nomenclature" << int(Qt::Key_Escape);
}

void DialogsTest::enterAndEscActAsOk()
{
    QFETCH(QString, which);
    QFETCH(int, key);
    Program p;
    p.open(which);
    OwnedDialog* dialog = p.dialog(which);
    QApplication::setActiveWindow(dialog);
    // The focus widget belongs to the active window, so the focus check below has to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(QApplication::focusWidget(), dialog->okButton()); // its only focusable control

    // A push button does not use up Esc, which passes on to its parent dialog; Enter presses the
    // focused button itself.
    QTest::keyClick(dialog->okButton(), Qt::Key(key));
    QVERIFY(!dialog->isVisible());
    QVERIFY(p.w.Form1->isEnabled());
    QCOMPARE(p.w.Form1->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(p.w.Form1->isVisible()); // Esc in the dialog never reaches "Close"
    // A second sign that the key did not set off Button1, which writes this file.
    QVERIFY(!std::filesystem::exists(tavrin::SettingsFileName));
}

// Nothing is opened here: the dialogs exist from start-up, so their properties can be read while
// they are hidden.
void DialogsTest::dialogsAsBuilt()
{
    Program p;
    TForm2* about = p.w.Form2.get();
    TForm3* nomenclature = p.w.Form3.get();

    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(about->size(), QSize(252, 187));
    QCOMPARE(nomenclature->windowTitle(), QStringLiteral("Cantilever Pipe Nomenclature"));
    QCOMPARE(nomenclature->size(), QSize(543, 273));
    for (QWidget* dialog : {static_cast<QWidget*>(about), static_cast<QWidget*>(nomenclature)}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint)));
        // The main window is held back by being disabled, not by modality.
        QVERIFY(!dialog->isModal());
    }

    // The labels are found by object name, so these names have to stay as they are in the dialogs.
    QCOMPARE(about->findChild<QLabel*>(u"Label1"_s)->text(), QStringLiteral("Tavrin"));
    QVERIFY(about->findChild<QLabel*>(u"Label1"_s)->font().bold());
    QCOMPARE(about->findChild<QLabel*>(u"Label2"_s)->text(), QStringLiteral("Version 2.0b"));
    // The notice and the terms state the licence, each within its box.
    auto* notice = about->findChild<QLabel*>(u"Label3"_s);
    QVERIFY(notice->text().contains(QStringLiteral("GNU GPL")));
    QCOMPARE(notice->geometry(), QRect(16, 44, 141, 13));
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= 141);
    auto* terms = about->findChild<QLabel*>(u"Label4"_s);
    QVERIFY(terms->text().contains(QStringLiteral("GNU General Public License, version 3 or later")));
    QCOMPARE(terms->geometry(), QRect(16, 64, 229, 52));
    // Whole lines after wrapping at the label's width; the division drops any remainder. With a
    // line spacing of 13, a height of 52 gives 4 lines, which just fill the box.
    const int termLines = terms->heightForWidth(229) / terms->fontMetrics().lineSpacing();
    QCOMPARE(termLines, 4);
    QCOMPARE(about->okButton()->geometry(), QRect(88, 152, 75, 25));
    QCOMPARE(nomenclature->okButton()->geometry(), QRect(238, 240, 75, 25));
    QVERIFY(nomenclature->okButton()->isDefault());
    QCOMPARE(about->okButton()->cursor().shape(), Qt::PointingHandCursor);

    // The sketch: black on white, filling its picture.
    auto* picture = nomenclature->findChild<QLabel*>(u"Image1"_s);
    QCOMPARE(picture->geometry(), QRect(0, 0, 543, 227));
    const QImage large = picture->pixmap().toImage();
    // The pixmap has the label's own size, so it is shown unscaled.
    QCOMPARE(large.size(), QSize(543, 227));
    QCOMPARE(large.pixelColor(0, 0), QColor(Qt::white));
    // Each comparison adds 0 or 1. The limit of 1000 is under one percent of the 123261 pixels,
    // enough to tell a drawing from a blank picture without fixing its exact strokes.
    int dark = 0;
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            dark += qGray(large.pixel(x, y)) < 100;
    QVERIFY2(dark > 1000, "the sketch draws its lines and labels");

    SketchView* small = p.w.Form1->controls().Image1;
    QCOMPARE(small->geometry(), QRect(8, 288, 249, 145));
    QCOMPARE(small->cursor().shape(), Qt::PointingHandCursor);
    // Here the widget is rendered as it paints itself. The loops take their bounds from the image,
    // as a grab can hold more pixels than the widget's logical size on a scaled display.
    const QImage shown = small->grab().toImage();
    int smallDark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            smallDark += qGray(shown.pixel(x, y)) < 100;
    QVERIFY2(smallDark > 300, "the sketch is drawn in the main window too");
}

// The class is declared with Q_OBJECT in a .cpp, so its generated moc code has to be included
// after the definition.
QTEST_MAIN(DialogsTest)
#include "test_Dialogs.moc"
