// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An editable drop-down list with the typing behaviour of the main window's four boxes:
// inline completion against the items (first item in list order whose beginning matches,
// letter case ignored), insertion when nothing matches, Backspace that forgets the selected
// item, and one `edited` signal that fires only for the user's own picks and edits, after
// the text has settled. Setting the text or the items from the program fires nothing, and
// clearing the items keeps the text.

#include <QComboBox>
#include <QString>

class QFrame;

namespace tavrin::ui {

class CompletingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CompletingComboBox(QWidget* parent = nullptr);

    // The text in the edit field, and setting it from the program (no edited signal).
    QString text() const;
    void setText(const QString& text);

    // The item list: clear it (the text stays), append at the end (the text stays), and the
    // item at an index counted from 0, the empty text past the end.
    void clearItems();
    void appendItem(const QString& item);
    QString item(int index) const;

    // Picks the first item equal to `item` as the user picks from the list (edited fires);
    // false, and nothing happens, when there is none.
    bool pickItem(const QString& item);

    // The item that the box regards as selected, -1 for none.
    int selectedItem() const { return selected_; }

    // The list: shown also when it has no items (an empty list, as the box's arrow promises),
    // and while it is open typed keys edit the box by the same rule as with it closed, and
    // Enter and Esc close it and go no further.
    void showPopup() override;
    void hidePopup() override;
    bool listIsOpen() const;

signals:
    // The user picked an item or changed the text.
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key that reached the open list; true when it was taken here.
    bool listKey(QKeyEvent* event);
    void showHighlight();
    void typeCharacter(const QString& character);
    void backspace();
    void pick(int index);
    int firstItemStartingWith(const QString& candidate) const;
    // Replaces the edit field's text and selection; QLineEdit::textEdited, which reports the
    // user's own edits, does not fire for it.
    void setEditState(const QString& text, int selectionStart, int selectionLength);

    int selected_ = -1;
    QFrame* emptyList_ = nullptr; // what the arrow shows while there are no items
};

} // namespace tavrin::ui
