// SPDX-License-Identifier: GPL-3.0-or-later
// The About and nomenclature dialogs: opening makes the main window take no input and show
// the forbidden cursor, keeping its look; OK (or Enter, or Esc) hides the dialog and gives the
// window back, with the focus where it was.

#include <filesystem>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/widgets/CompletingComboBox.h"
#include "ui/widgets/SketchView.h"

using namespace uitest;
using tavrin::testing::ScratchDir;

namespace {

struct Program : StartedProgram {
    Program() {
        w.mainWindow->show();
        QApplication::setActiveWindow(w.mainWindow.get());
    }
    OwnedDialog* dialog(const QString& which) const {
        return which == u"About"_s ? static_cast<OwnedDialog*>(w.aboutDialog.get()) : w.nomenclatureDialog.get();
    }
    // Opens a dialog with the mouse, as the user does.
    void open(const QString& which) const {
        if (which == u"About"_s)
            QTest::mouseClick(w.mainWindow->controls().aboutButton, Qt::LeftButton);
        else
            QTest::mouseClick(w.mainWindow->controls().sketch, Qt::LeftButton, {}, QPoint(120, 70));
    }
};

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void openingDisablesTheMainWindow_data();
    void openingDisablesTheMainWindow();
    void enterAndEscActAsOk_data();
    void enterAndEscActAsOk();
    void dialogsAsBuilt();
    void openDialogKeepsTheLookAndShowsTheForbiddenCursor_data();
    void openDialogKeepsTheLookAndShowsTheForbiddenCursor();
    void okGivesTheFocusBack_data();
    void okGivesTheFocusBack();
};

void DialogsTest::openingDisablesTheMainWindow_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("About") << "About";
    QTest::newRow("nomenclature") << "Nomenclature";
}

void DialogsTest::openingDisablesTheMainWindow() {
    QFETCH(QString, which);
    Program p;
    TForm1* form = p.w.mainWindow.get();
    QVERIFY(!p.w.aboutDialog->isVisible());
    QVERIFY(!p.w.nomenclatureDialog->isVisible());

    for (int round = 0; round < 2; ++round) { // a second opening behaves the same
        p.open(which);
        OwnedDialog* dialog = p.dialog(which);
        QVERIFY(dialog->isVisible());
        QVERIFY(!form->takesInput());
        QCOMPARE(form->cursor().shape(), Qt::ForbiddenCursor);
        QVERIFY(!p.dialog(which == u"About"_s ? u"Nomenclature"_s : u"About"_s)->isVisible());

        // Clicks and keys on the main window do nothing meanwhile, should it get the keyboard.
        QTest::mouseClick(form->controls().calculateButton, Qt::LeftButton);
        QTest::mouseClick(form->controls().closeButton, Qt::LeftButton);
        QTest::mouseClick(form->controls().lengthBox, Qt::LeftButton);
        form->controls().lengthBox->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QTest::keyClick(form->windowHandle(), Qt::Key_L, Qt::AltModifier);
        QTest::keyClick(form->windowHandle(), Qt::Key_9);
        QVERIFY(form->isVisible());
        QCOMPARE(form->controls().reportArea->toPlainText(), QString());
        QCOMPARE(form->controls().lengthBox->text(), QStringLiteral("1"));
        QVERIFY(!std::filesystem::exists(tavrin::testing::inScratch(tavrin::SettingsFileName)));

        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(form->takesInput());
        QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    }
    // And the window takes clicks again at once.
    QTest::mouseClick(form->controls().closeButton, Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(std::filesystem::exists(tavrin::testing::inScratch(tavrin::SettingsFileName)));
    QCOMPARE(p.answerer.texts(), QStringList());
}

void DialogsTest::enterAndEscActAsOk_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("key");
    QTest::newRow("About, Enter") << "About" << int(Qt::Key_Return);
    QTest::newRow("About, Esc") << "About" << int(Qt::Key_Escape);
    QTest::newRow("nomenclature, Enter") << "Nomenclature" << int(Qt::Key_Return);
    QTest::newRow("nomenclature, Esc") << "Nomenclature" << int(Qt::Key_Escape);
}

void DialogsTest::enterAndEscActAsOk() {
    QFETCH(QString, which);
    QFETCH(int, key);
    Program p;
    p.open(which);
    OwnedDialog* dialog = p.dialog(which);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(QApplication::focusWidget(), dialog->okButton()); // its only focusable control

    QTest::keyClick(dialog->okButton(), Qt::Key(key));
    QVERIFY(!dialog->isVisible());
    QVERIFY(p.w.mainWindow->takesInput());
    QCOMPARE(p.w.mainWindow->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(p.w.mainWindow->isVisible()); // Esc in the dialog never reaches "Close"
    QVERIFY(!std::filesystem::exists(tavrin::testing::inScratch(tavrin::SettingsFileName)));
}

void DialogsTest::dialogsAsBuilt() {
    Program p;
    TForm2* about = p.w.aboutDialog.get();
    TForm3* nomenclature = p.w.nomenclatureDialog.get();

    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(about->size(), QSize(252, 187));
    QCOMPARE(nomenclature->windowTitle(), QStringLiteral("Cantilever Pipe Nomenclature"));
    QCOMPARE(nomenclature->size(), QSize(543, 273));
    for (QWidget* dialog : {static_cast<QWidget*>(about), static_cast<QWidget*>(nomenclature)}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint)));
        QVERIFY(!dialog->isModal());
    }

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
    const int termLines = terms->heightForWidth(229) / terms->fontMetrics().lineSpacing();
    QCOMPARE(termLines, 4);
    QCOMPARE(about->okButton()->geometry(), QRect(88, 152, 75, 25));
    QCOMPARE(nomenclature->okButton()->geometry(), QRect(238, 240, 75, 25));
    QVERIFY(nomenclature->okButton()->isDefault());
    QCOMPARE(about->okButton()->cursor().shape(), Qt::PointingHandCursor);

    // The sketch as the opened dialog shows it: black on white, filling its picture, and the
    // same picture each time it is opened.
    auto* picture = nomenclature->findChild<QLabel*>(u"Image1"_s);
    QCOMPARE(picture->geometry(), QRect(0, 0, 543, 227));
    p.w.mainWindow->onSketchClicked();
    QVERIFY(nomenclature->isVisible());
    const qint64 firstPicture = picture->pixmap().cacheKey();
    nomenclature->okButton()->click();
    p.w.mainWindow->onSketchClicked();
    QCOMPARE(picture->pixmap().cacheKey(), firstPicture);
    const QImage large = picture->pixmap().toImage();
    nomenclature->okButton()->click();
    QCOMPARE(large.size(), QSize(543, 227));
    QCOMPARE(large.pixelColor(0, 0), QColor(Qt::white));
    int dark = 0;
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) dark += qGray(large.pixel(x, y)) < 100;
    QVERIFY2(dark > 1000, "the sketch draws its lines and labels");

    SketchView* small = p.w.mainWindow->controls().sketch;
    QCOMPARE(small->geometry(), QRect(8, 288, 249, 145));
    QCOMPARE(small->cursor().shape(), Qt::PointingHandCursor);
    const QImage shown = small->grab().toImage();
    int smallDark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) smallDark += qGray(shown.pixel(x, y)) < 100;
    QVERIFY2(smallDark > 300, "the sketch is drawn in the main window too");
}

void DialogsTest::openDialogKeepsTheLookAndShowsTheForbiddenCursor_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("About") << "About";
    QTest::newRow("nomenclature") << "Nomenclature";
}

// While a dialog is open the main window takes no input but looks as it did: nothing turns
// grey (the grade box keeps the state of the grade rule, the report its red lines), and the
// pointer anywhere over it is the forbidden cursor, over its controls too.
void DialogsTest::openDialogKeepsTheLookAndShowsTheForbiddenCursor() {
    QFETCH(QString, which);
    Program p;
    TForm1* form = p.w.mainWindow.get();
    const TForm1Controls& c = form->controls();
    // An over-stress report, so that there are red lines to keep.
    c.sizeBox->setText(QStringLiteral("2"));
    c.lengthBox->setText(QStringLiteral("2"));
    c.deflectionBox->setText(QStringLiteral("40"));
    c.calculateButton->click();
    QCOMPARE(redLines(c.reportArea)[8], true);
    // The focus where opening the dialog leaves it (a click on "About" takes it there).
    if (which == "About")
        c.aboutButton->setFocus();
    else
        c.lengthBox->setFocus();

    QList<QWidget*> controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QMap<QWidget*, bool> enabled;
    for (QWidget* control : controls) enabled[control] = control->isEnabled();
    QApplication::setActiveWindow(p.dialog(which)); // the look of a window that is not the active one
    const QImage before = form->grab().toImage();
    QApplication::setActiveWindow(form);

    p.open(which);
    QVERIFY(p.dialog(which)->isVisible());
    QApplication::setActiveWindow(p.dialog(which));
    QVERIFY(!form->takesInput());
    for (QWidget* control : controls) QCOMPARE(control->isEnabled(), enabled[control]);
    QCOMPARE(form->grab().toImage(), before);

    for (QWidget* over : {static_cast<QWidget*>(c.calculateButton), static_cast<QWidget*>(c.lengthBox),
                          static_cast<QWidget*>(c.reportArea), static_cast<QWidget*>(c.notesHeading),
                          static_cast<QWidget*>(c.sketch), static_cast<QWidget*>(form)}) {
        const QPoint at = over == form ? QPoint(400, 515) : over->geometry().center();
        QTest::mouseMove(form->windowHandle(), at);
        QTRY_COMPARE(form->windowHandle()->cursor().shape(), Qt::ForbiddenCursor);
    }

    p.dialog(which)->okButton()->click();
    QVERIFY(form->takesInput());
    QTest::mouseMove(form->windowHandle(), c.calculateButton->geometry().center());
    QTRY_COMPARE(form->windowHandle()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(form->windowHandle(), QPoint(400, 515));
    QTRY_COMPARE(form->windowHandle()->cursor().shape(), Qt::ArrowCursor);
}

void DialogsTest::okGivesTheFocusBack_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("focus");   // where the focus is before the dialog opens
    QTest::addColumn<QString>("afterOk"); // where it is after OK
    QTest::newRow("sketch from the length box") << "Nomenclature"
                                                << "Edit5"
                                                << "Edit5";
    QTest::newRow("sketch from the wall box") << "Nomenclature"
                                              << "ComboBox4"
                                              << "ComboBox4";
    // A click on "About" gives that button the focus, as a click on any button does.
    QTest::newRow("About from the length box") << "About"
                                               << "Edit5"
                                               << "Button4";
}

// After OK the focus is where it was, so that the next keys go on where the user left off.
void DialogsTest::okGivesTheFocusBack() {
    QFETCH(QString, which);
    QFETCH(QString, focus);
    QFETCH(QString, afterOk);
    Program p;
    TForm1* form = p.w.mainWindow.get();
    const TForm1Controls& c = form->controls();
    c.sizeBox->setText(QStringLiteral("2"));
    form->findChild<QWidget*>(focus)->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(form));

    p.open(which);
    QApplication::setActiveWindow(p.dialog(which));
    QTest::keyClick(p.dialog(which)->okButton(), Qt::Key_Return);
    QApplication::setActiveWindow(form); // as the window system does once the dialog is gone
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), form->findChild<QWidget*>(afterOk));
    if (afterOk == "Edit5") {
        QTest::keyClick(form->windowHandle(), Qt::Key_7);
        QCOMPARE(c.lengthBox->text(), QStringLiteral("17"));
    }
    QCOMPARE(c.sizeBox->text(), QStringLiteral("2"));
}

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
