// SPDX-License-Identifier: GPL-3.0-or-later
// The typing behaviour of the window's combo boxes, with real key events.

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "UiTestSupport.h"
#include "ui/widgets/CompletingComboBox.h"

using tavrin::ui::CompletingComboBox;

namespace {

// A box inside a window so that it can take the focus and key events can travel upwards.
struct Harness {
    QWidget window;
    CompletingComboBox* box;
    QSignalSpy* changes;

    explicit Harness(const QStringList& items) {
        box = new CompletingComboBox(&window);
        for (const QString& item : items) box->appendItem(item);
        changes = new QSignalSpy(box, &CompletingComboBox::edited);
        window.resize(300, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }
    ~Harness() { delete changes; }
    QLineEdit* edit() const { return box->lineEdit(); }
};

const QStringList Materials = {QStringLiteral("Carbon Steel"), QStringLiteral("Stainless Steel")};
const QStringList Sizes = {QStringLiteral("1/2"), QStringLiteral("2"), QStringLiteral("2 1/2"), QStringLiteral("20")};

} // namespace

class CompletingComboBoxTest : public QObject {
    Q_OBJECT
private slots:
    void programChangesFireNothingAndKeepTheText();
    void typing_data();
    void typing();
    void everyCompletionToAnotherItemFiresOnce();
    void editsThroughTheEditFieldFire();
    void pickingFromTheListFiresEvenForTheSameItem();
    void windowKeysPassThroughWhileTheListIsClosed();
    void typingWithTheListOpen();
};

void CompletingComboBoxTest::programChangesFireNothingAndKeepTheText() {
    Harness h({});
    h.box->setText(QStringLiteral("typed"));
    for (const QString& item : Materials)
        h.box->appendItem(item); // the first item of an empty list must not replace the text
    QCOMPARE(h.box->text(), QStringLiteral("typed"));
    QCOMPARE(h.box->count(), 2);
    QCOMPARE(h.box->item(1), QStringLiteral("Stainless Steel"));
    QCOMPARE(h.box->item(2), QString());
    QCOMPARE(h.box->item(-1), QString());

    h.box->setText(QStringLiteral("Stainless Steel"));
    QCOMPARE(h.box->selectedItem(), 1);
    h.box->clearItems();
    QCOMPARE(h.box->text(), QStringLiteral("Stainless Steel"));
    QCOMPARE(h.box->count(), 0);
    QCOMPARE(h.box->selectedItem(), -1);
    QCOMPARE(h.box->item(0), QString());
    QCOMPARE(h.changes->count(), 0);
}

// Starting text, how much of it is selected from where (-1: caret at the end, nothing
// selected), the keys, then the text shown, its selected part, and the number of edited signals.
void CompletingComboBoxTest::typing_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("changes");

    QTest::newRow("capital S over the whole text completes") << Materials << "Carbon Steel" << 0 << "S"
                                                             << "Stainless Steel"
                                                             << "tainless Steel" << 1;
    QTest::newRow("small s keeps its case and completes") << Materials << "Carbon Steel" << 0 << "s"
                                                          << "stainless Steel"
                                                          << "tainless Steel" << 1;
    QTest::newRow("X begins nothing and is inserted") << Materials << "Carbon Steel" << 0 << "X"
                                                      << "X"
                                                      << "" << 1;
    QTest::newRow("completing to the item already selected fires nothing") << Materials << "Carbon Steel" << 0 << "c"
                                                                           << "carbon Steel"
                                                                           << "arbon Steel" << 0;
    QTest::newRow("typing on through the completion stays on the item") << Materials << "Carbon Steel" << 0 << "Sta"
                                                                        << "Stainless Steel"
                                                                        << "inless Steel" << 1;
    QTest::newRow("the candidate is the text before the selection") << Materials << "Carbon Steel" << 7 << "x"
                                                                    << "Carbon x"
                                                                    << "" << 1;
    QTest::newRow("no selection: the whole text plus the character") << Sizes << "2" << -1 << " "
                                                                     << "2 1/2"
                                                                     << "1/2" << 1;
    QTest::newRow("first item in list order wins") << Sizes << "" << -1 << "2"
                                                   << "2"
                                                   << "" << 1;
    QTest::newRow("insertion after a completion's rest is replaced") << Sizes << "" << -1 << "2x"
                                                                     << "2x"
                                                                     << "" << 2;
}

void CompletingComboBoxTest::typing() {
    QFETCH(QStringList, items);
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    QFETCH(int, changes);

    Harness h(items);
    h.box->setText(start);
    if (selectFrom >= 0)
        h.edit()->setSelection(selectFrom, static_cast<int>(start.size()) - selectFrom);
    else
        h.edit()->end(false);
    QTest::keyClicks(h.box, keys);

    QCOMPARE(h.box->text(), shown);
    QCOMPARE(h.edit()->selectedText(), selected);
    QCOMPARE(h.changes->count(), changes);
}

void CompletingComboBoxTest::everyCompletionToAnotherItemFiresOnce() {
    Harness h(Sizes);
    h.box->setText(QString());
    QTest::keyClick(h.box, '2'); // "2", item 1
    QCOMPARE(h.box->selectedItem(), 1);
    QCOMPARE(h.changes->count(), 1);
    QTest::keyClick(h.box, ' '); // "2 1/2", item 2
    QCOMPARE(h.box->text(), QStringLiteral("2 1/2"));
    QCOMPARE(h.changes->count(), 2);

    // Backspace removes the selected rest and forgets the item.
    QTest::keyClick(h.box, Qt::Key_Backspace);
    QCOMPARE(h.box->text(), QStringLiteral("2 "));
    QCOMPARE(h.box->selectedItem(), -1);
    QCOMPARE(h.changes->count(), 3);
    // Then the character before the caret.
    QTest::keyClick(h.box, Qt::Key_Backspace);
    QCOMPARE(h.box->text(), QStringLiteral("2"));
    QCOMPARE(h.changes->count(), 4);
    // Typing "0" now: "20" is item 3, a different one from none.
    QTest::keyClick(h.box, '0');
    QCOMPARE(h.box->text(), QStringLiteral("20"));
    QCOMPARE(h.box->selectedItem(), 3);
    QCOMPARE(h.changes->count(), 5);
    // Backspace at the very start changes nothing and fires nothing.
    h.edit()->home(false);
    QTest::keyClick(h.box, Qt::Key_Backspace);
    QCOMPARE(h.box->text(), QStringLiteral("20"));
    QCOMPARE(h.changes->count(), 5);
}

void CompletingComboBoxTest::editsThroughTheEditFieldFire() {
    Harness h(Materials);
    h.box->setText(QStringLiteral("Carbon Steel"));
    h.edit()->home(false);
    QTest::keyClick(h.box, Qt::Key_Delete);
    QCOMPARE(h.box->text(), QStringLiteral("arbon Steel"));
    QCOMPARE(h.box->selectedItem(), -1);
    QCOMPARE(h.changes->count(), 1);
}

void CompletingComboBoxTest::pickingFromTheListFiresEvenForTheSameItem() {
    Harness h(Materials);
    h.box->setText(QStringLiteral("Carbon Steel"));

    // Alt+Down opens the list, Down moves to the second item, Return picks it.
    QTest::keyClick(h.box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(h.box->view()->isVisible());
    QTest::keyClick(h.box->view(), Qt::Key_Down);
    QTest::keyClick(h.box->view(), Qt::Key_Return);
    QTRY_VERIFY(!h.box->view()->isVisible());
    QCOMPARE(h.box->text(), QStringLiteral("Stainless Steel"));
    QCOMPARE(h.box->selectedItem(), 1);
    QCOMPARE(h.changes->count(), 1);

    // Picking the item already selected is a pick all the same.
    QTest::keyClick(h.box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(h.box->view()->isVisible());
    QTest::keyClick(h.box->view(), Qt::Key_Return);
    QTRY_VERIFY(!h.box->view()->isVisible());
    QCOMPARE(h.box->text(), QStringLiteral("Stainless Steel"));
    QCOMPARE(h.changes->count(), 2);

    // The arrow keys step through the items with the list closed.
    QTest::keyClick(h.box, Qt::Key_Up);
    QCOMPARE(h.box->text(), QStringLiteral("Carbon Steel"));
    QCOMPARE(h.changes->count(), 3);
}

void CompletingComboBoxTest::windowKeysPassThroughWhileTheListIsClosed() {
    Harness h(Materials);
    h.box->setText(QStringLiteral("carbon steel"));
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(h.box, &press);
        QVERIFY2(!press.isAccepted(), "the window must see Enter and Esc");
    }
    // Enter did not turn the text into an item nor add one.
    QCOMPARE(h.box->text(), QStringLiteral("carbon steel"));
    QCOMPARE(h.box->count(), 2);
    QCOMPARE(h.changes->count(), 0);

    // Nor does the focus leaving the box.
    auto* other = new QLineEdit(&h.window);
    other->show();
    other->setFocus();
    QVERIFY(!h.box->hasFocus());
    QCOMPARE(h.box->text(), QStringLiteral("carbon steel"));
    QCOMPARE(h.changes->count(), 0);
}

// With the list open, typed keys (which go to the list) follow the same rule as with it
// closed: completion, insertion, Backspace, and an edited signal for each; the list stays open and its
// highlight follows the selected item.
void CompletingComboBoxTest::typingWithTheListOpen() {
    Harness h(Sizes);
    QVERIFY(QTest::qWaitForWindowActive(&h.window));
    h.box->setText(QString());
    QTest::keyClick(h.box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(h.box->view()->isVisible());
    QWindow* window = h.window.windowHandle(); // keys as the window system delivers them

    const auto state = [&] {
        const QModelIndex current = h.box->view()->currentIndex();
        return QStringList{h.box->text(), h.edit()->selectedText(),
                           h.box->view()->selectionModel()->isSelected(current) ? QString::number(current.row())
                                                                                : QStringLiteral("none"),
                           QString::number(h.changes->count())};
    };
    QTest::keyClick(window, Qt::Key_2);
    QCOMPARE(state(), QStringList({"2", "", "1", "1"}));
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(state(), QStringList({"2 1/2", "1/2", "2", "2"}));
    QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(state(), QStringList({"2 ", "", "none", "3"}));
    QTest::keyClick(window, Qt::Key_X); // begins no item: inserted
    QCOMPARE(state(), QStringList({"2 x", "", "none", "4"}));
    QVERIFY(h.box->view()->isVisible());
}

QTEST_MAIN(CompletingComboBoxTest)
#include "test_completing_combo_box.moc"
