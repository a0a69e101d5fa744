// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/CompletingComboBox.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFrame>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "runtime/Ascii.h"

namespace tavrin::ui {

namespace {

// Letter case is ignored the way the rest of the program ignores it: a to z only.
std::string folded(const QString& text) { return tavrin::upperCase(text.toLatin1().toStdString()); }

bool isTypedCharacter(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

} // namespace

CompletingComboBox::CompletingComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setCompleter(nullptr); // completion is done here, by the rule above
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setMaxVisibleItems(8);

    // Edits that reach the edit field directly (Delete, paste, cut, undo, the context menu).
    // textEdited is emitted for the user's edits only, never for setText.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        selected_ = -1;
        emit edited();
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, &CompletingComboBox::pick);
    // QComboBox itself turns the text into a matching item (and reports a pick) when the edit
    // field loses the focus or takes Return; here only the user's picks and keys do anything.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
}

QString CompletingComboBox::text() const { return lineEdit()->text(); }

void CompletingComboBox::setText(const QString& text) {
    selected_ = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setEditState(text, static_cast<int>(text.size()), 0);
}

void CompletingComboBox::clearItems() {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    {
        const QSignalBlocker blocker(this);
        clear();
    }
    selected_ = -1;
    if (edit->text() != text) setEditState(text, start, length);
}

void CompletingComboBox::appendItem(const QString& item) {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    {
        // The first item of an empty list would otherwise become current and replace the text.
        const QSignalBlocker blocker(this);
        addItem(item);
    }
    if (edit->text() != text) setEditState(text, start, length);
}

QString CompletingComboBox::item(int index) const {
    if (index < 0 || index >= count()) return QString();
    return itemText(index);
}

void CompletingComboBox::showPopup() {
    if (count() == 0) {
        // Qt shows nothing for an empty list; a list one row high, with nothing in it, shows
        // that the box has no items and takes the keys while it is open, as any list does.
        if (!emptyList_) {
            emptyList_ = new QFrame(this, Qt::Popup);
            emptyList_->setFrameStyle(QFrame::Box | QFrame::Plain);
            emptyList_->setFocusPolicy(Qt::NoFocus);
            emptyList_->setAttribute(Qt::WA_NoMouseReplay); // a click on the arrow only closes it
            emptyList_->installEventFilter(this);
        }
        emptyList_->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), fontMetrics().height() + 4)));
        emptyList_->show();
        return;
    }
    // The key filter is the box's own, before the list's (filters run newest first).
    view()->removeEventFilter(this);
    QComboBox::showPopup();
    view()->installEventFilter(this);
    showHighlight();
}

void CompletingComboBox::hidePopup() {
    if (emptyList_ && emptyList_->isVisible()) emptyList_->hide();
    QComboBox::hidePopup();
}

bool CompletingComboBox::listIsOpen() const { return view()->isVisible() || (emptyList_ && emptyList_->isVisible()); }

void CompletingComboBox::showHighlight() {
    // The list highlights the item this box regards as selected, not Qt's own current one.
    if (selected_ >= 0)
        view()->setCurrentIndex(model()->index(selected_, modelColumn()));
    else
        view()->clearSelection();
}

bool CompletingComboBox::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == view() || watched == emptyList_) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        return listKey(static_cast<QKeyEvent*>(event));
    return QComboBox::eventFilter(watched, event);
}

bool CompletingComboBox::listKey(QKeyEvent* event) {
    const int key = event->key();
    const bool enterOrEscape = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    if (event->type() == QEvent::ShortcutOverride) {
        // The list keeps Enter and Esc: claimed here, they come back as key presses below
        // while the list is still open, and never reach the window.
        if (enterOrEscape && !(event->modifiers() & ~Qt::KeypadModifier)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (enterOrEscape) {
        const QModelIndex highlighted = view()->currentIndex();
        const bool pickIt = key != Qt::Key_Escape && view()->isVisible() && highlighted.isValid() &&
                            view()->selectionModel()->isSelected(highlighted);
        hidePopup();
        if (pickIt) pick(highlighted.row());
        event->accept();
        return true;
    }
    if (isTypedCharacter(event)) {
        typeCharacter(event->text());
    } else if (key == Qt::Key_Backspace && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        backspace();
    } else if (key == Qt::Key_Delete) {
        QCoreApplication::sendEvent(lineEdit(), event); // its edit emits edited as with the list closed
    } else {
        return false; // moving in the list, and the rest, as the list does it
    }
    if (view()->isVisible()) showHighlight();
    event->accept();
    return true;
}

void CompletingComboBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // With the list closed these keys belong to the window (Calculate, Close).
        event->ignore();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) break; // Alt+Down / Alt+Up open and close the list
        if (count() > 0) {
            const int step = event->key() == Qt::Key_Down ? 1 : -1;
            const int next = selected_ < 0 ? 0 : std::clamp(selected_ + step, 0, count() - 1);
            if (next != selected_ || text() != itemText(next)) pick(next);
        }
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    case Qt::Key_Backspace:
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            backspace();
            event->accept();
            return;
        }
        break;
    default:
        if (isTypedCharacter(event)) {
            typeCharacter(event->text());
            event->accept();
            return;
        }
        break;
    }
    QComboBox::keyPressEvent(event);
}

void CompletingComboBox::wheelEvent(QWheelEvent* event) {
    // The wheel steps through the items only while the box has the focus, as the keys do.
    if (!hasFocus() || count() == 0) {
        event->ignore();
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    const int next = selected_ < 0 ? 0 : std::clamp(selected_ + (delta < 0 ? 1 : -1), 0, count() - 1);
    if (next != selected_) pick(next);
    event->accept();
}

void CompletingComboBox::typeCharacter(const QString& character) {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const QString candidate = (edit->hasSelectedText() ? text.left(edit->selectionStart()) : text) + character;

    const int match = firstItemStartingWith(candidate);
    if (match >= 0) {
        const int before = selected_;
        selected_ = match;
        const QString shown = candidate + itemText(match).mid(candidate.size());
        setEditState(shown, static_cast<int>(candidate.size()), static_cast<int>(shown.size() - candidate.size()));
        if (match != before) emit edited();
        return;
    }

    // Nothing begins with it: an ordinary insertion at the caret (over the selection).
    QString newText = text;
    int caret = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        caret = edit->selectionStart();
        newText.remove(caret, edit->selectedText().size());
    }
    newText.insert(caret, character);
    selected_ = -1;
    setEditState(newText, caret + static_cast<int>(character.size()), 0);
    emit edited();
}

void CompletingComboBox::backspace() {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    QString newText = text;
    int caret = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        caret = edit->selectionStart();
        newText.remove(caret, edit->selectedText().size());
    } else if (caret > 0) {
        --caret;
        newText.remove(caret, 1);
    }
    selected_ = -1;
    if (newText == text) return;
    setEditState(newText, caret, 0);
    emit edited();
}

void CompletingComboBox::pick(int index) {
    if (index < 0 || index >= count()) return;
    selected_ = index;
    const QString item = itemText(index);
    setEditState(item, 0, static_cast<int>(item.size()));
    emit edited();
}

bool CompletingComboBox::pickItem(const QString& item) {
    const int index = findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return false;
    pick(index);
    return true;
}

int CompletingComboBox::firstItemStartingWith(const QString& candidate) const {
    const std::string key = folded(candidate);
    for (int i = 0; i < count(); ++i) {
        if (folded(itemText(i)).starts_with(key)) return i;
    }
    return -1;
}

void CompletingComboBox::setEditState(const QString& text, int selectionStart, int selectionLength) {
    QLineEdit* edit = lineEdit();
    if (edit->text() != text) edit->setText(text);
    if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(selectionStart);
}

} // namespace tavrin::ui
