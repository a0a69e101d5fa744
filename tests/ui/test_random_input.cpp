// SPDX-License-Identifier: GPL-3.0-or-later
// The real window under a seeded stream of random user actions: keys typed into every box
// (Latin-1 text, Backspace, Tab, arrows, Enter, Alt+L, the shortcuts), clicks and double-clicks
// on any visible control of any window (the buttons, the sketch, the report, the dialogs' own
// controls), the report's context menu with a random entry, and every message box, file and
// print dialog answered as it comes. After each action the settings file holds eleven lines
// or what it held before; at the end the window still calculates. Run in the sanitizer build,
// any memory or undefined-behaviour fault ends the run with the sanitizer's report.
// TAVRIN_RANDOM_SEED and TAVRIN_RANDOM_ACTIONS choose the stream (default 19 and 1000); a
// failure names the seed and the action, so that it can be replayed.

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "data/VarConst.h"

using namespace uitest;
using tavrin::testing::readFile;

namespace {

unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Types one character as a keyboard does; QTest's own helpers take ASCII alone.
void typeCharacter(QWidget* widget, QChar character) {
    if (character.unicode() < 0x80) {
        QTest::keyClick(widget, char(character.unicode()));
        return;
    }
    const auto key = Qt::Key(character.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &release);
}

// Answers whatever waits for an answer, with choices of its own random stream: a message box
// by one of its buttons, a file dialog by cancelling or by a file name in the scratch folder, a
// menu by a random entry or Escape, any other modal dialog by cancelling. Now and then it also
// closes a dialog that is merely open.
class Answerer : public QObject {
public:
    explicit Answerer(unsigned long seed) : random_(seed) {
        // Each answer is posted, not given from the timer's own call: an answer that opens a
        // modal dialog (a menu's "Save Calculation Sheet...") waits in it, and a timer does
        // not fire again while its call is still running.
        connect(&timer_, &QTimer::timeout, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { answer(); }, Qt::QueuedConnection);
        });
        timer_.start(15);
    }
    int answered = 0;

private:
    void answer() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(popup); menu && pick(4) != 0) {
                for (int k = pick(8); k >= 0; --k) QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(popup, Qt::Key_Escape);
            }
            ++answered;
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const QList<QAbstractButton*> buttons = box->buttons();
            if (!buttons.isEmpty()) buttons.at(pick(int(buttons.size())))->click();
            ++answered;
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (pick(2) == 0) {
                files->selectFile(QStringLiteral("random %1.pdf").arg(pick(3)));
                QMetaObject::invokeMethod(files, "accept");
            } else {
                files->reject();
            }
            ++answered;
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
            ++answered;
        } else if (pick(40) == 0) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* open = qobject_cast<QDialog*>(top); open && open->isVisible()) {
                    open->close();
                    break;
                }
        }
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::mt19937 random_;
    QTimer timer_;
};

} // namespace

class RandomInputTest : public QObject {
    Q_OBJECT
private slots:
    void randomActionsKeepTheWindowWhole();

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    QWidget* randomVisibleWidget();
    void act(TForm1& form);
    std::mt19937 random_;
};

// Any visible widget of any visible window, the main window's more often.
QWidget* RandomInputTest::randomVisibleWidget() {
    QList<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !qobject_cast<QMenu*>(top)) windows << top;
    if (windows.isEmpty()) return nullptr;
    QWidget* window = windows.at(pick(int(windows.size())));
    QList<QWidget*> widgets;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->width() > 0 && w->height() > 0) widgets << w;
    return widgets.isEmpty() ? window : widgets.at(pick(int(widgets.size())));
}

void RandomInputTest::act(TForm1& form) {
    static const QString typed = QStringLiteral("0123456789.,-+eE /12345 abcXYZ\u00e9\u00b5\u00d7");
    static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab,    Qt::Key_Backtab,
                                   Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                                   Qt::Key_Home,      Qt::Key_End,    Qt::Key_Return, Qt::Key_Enter,
                                   Qt::Key_Escape,    Qt::Key_Space,  Qt::Key_F4,     Qt::Key_PageDown};
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    switch (pick(10)) {
    case 0:
    case 1:
    case 2: { // text into the box that has the focus
        for (int n = pick(4); n >= 0; --n) typeCharacter(target, typed.at(pick(int(typed.size()))));
        break;
    }
    case 3:
    case 4:
        QTest::keyClick(target, keys[pick(int(std::size(keys)))]);
        break;
    case 5: { // Alt+L and the shortcuts of the report's menu
        static const QKeySequence chords[] = {
            QKeySequence(Qt::ALT | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_P),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_A)};
        const QKeyCombination chord = chords[pick(int(std::size(chords)))][0];
        QTest::keyClick(target, chord.key(), chord.keyboardModifiers());
        break;
    }
    case 6:
    case 7:
    case 8: { // a click, now and then a double one, anywhere on a visible control
        QWidget* widget = randomVisibleWidget();
        if (!widget) break;
        const QPoint at(pick(widget->width()), pick(widget->height()));
        if (pick(5) == 0)
            QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        break;
    }
    default: { // the report's context menu, answered with a random entry
        QWidget* report = form.controls().reportArea->viewport();
        const QPoint at(pick(report->width()), pick(report->height()));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, report->mapToGlobal(at));
        QApplication::sendEvent(report, &event);
        break;
    }
    }
}

void RandomInputTest::randomActionsKeepTheWindowWhole() {
    const unsigned long seed = fromEnvironment("TAVRIN_RANDOM_SEED", 19);
    const unsigned long actions = fromEnvironment("TAVRIN_RANDOM_ACTIONS", 1000);
    random_.seed(seed);
    StartedProgram p({"2", "Carbon Steel", "TP304", "STD", "25", "0.2", "1", "1.5", "30", "207", "70"});
    p.showActive();
    Answerer answerer(seed + 1);

    std::string saved = readFile(tavrin::SettingsFileName);
    for (unsigned long n = 1; n <= actions; ++n) {
        act(p.form());
        QCoreApplication::processEvents();
        // The window closed by its Close button is opened again, as a user starts it again.
        if (!p.form().isVisible()) p.showActive();
        const std::string now = readFile(tavrin::SettingsFileName);
        const bool elevenLines = now.size() >= 2 && now.compare(now.size() - 2, 2, "\r\n") == 0 &&
                                 std::count(now.begin(), now.end(), '\n') == 11;
        if (now != saved && !elevenLines)
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: the settings file is no longer eleven lines: %3")
                                 .arg(seed)
                                 .arg(n)
                                 .arg(QString::fromLatin1(now))));
        saved = now;
    }

    // The window still answers: every dialog closed, the defaults loaded, a calculation made.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !QApplication::activePopupWidget(), 5000);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->close();
    QTRY_VERIFY(p.form().isEnabled());
    p.c().loadDefaultsButton->click(); // "Load Defults"
    tavrin::EntryTexts entries = p.form().entries();
    entries.NominalSize = "2";
    entries.MaxDeflection = "30";
    p.form().setEntries(entries);
    p.c().calculateButton->click(); // "Calculate"
    QTRY_COMPARE(memoLines(p.c().reportArea).size(), 27);
    qInfo("seed %lu: %lu actions, %d answers to boxes, dialogs and menus", seed, actions, answerer.answered);
}

QTEST_MAIN(RandomInputTest)
#include "test_random_input.moc"
