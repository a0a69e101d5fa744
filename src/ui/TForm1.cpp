// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm1.h"

#include <exception>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "calculation/Formulas.h"
#include "lists/Lists.h"
#include "runtime/RunTimeError.h"
#include "runtime/TextFile.h"
#include "settings/EntriesFile.h"
#include "settings/Settings.h"
#include "ui/CalculationSnapshot.h"
#include "ui/CatalogueFolder.h"
#include "ui/EntriesFileActions.h"
#include "ui/Latin1Text.h"
#include "ui/ReportArea.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/platform/DesktopPlatform.h"
#include "ui/results/ResultActions.h"
#include "ui/widgets/CompletingComboBox.h"
#include "ui/widgets/InputShield.h"
#include "ui/widgets/SketchView.h"
#include "ui/widgets/WidgetHelpers.h"

namespace tavrin::ui {

namespace {

// The size box's place in the entry table.
constexpr std::size_t SizeEntry = 0;
// Reordering the entry table stops the build here; otherwise a size and wall that match no pipe
// would send the focus to the wrong box.
static_assert(tavrin::Entries[SizeEntry].field == &tavrin::EntryTexts::NominalSize);

// An entry is shown either by a completing combo box or by an edit box.
QString entryControlText(const QWidget* control) {
    // The control must be one of the two kinds, as the constructor asserts for entryControls_: the
    // second cast is used without a test, here and in setEntryControlText.
    if (const auto* box = qobject_cast<const CompletingComboBox*>(control)) return box->text();
    return qobject_cast<const QLineEdit*>(control)->text();
}

void setEntryControlText(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<CompletingComboBox*>(control))
        box->setText(text);
    else
        qobject_cast<QLineEdit*>(control)->setText(text);
}

} // namespace

char systemDecimalSeparator() { return desktop::userDecimalSeparator(); }

// Builds the controls, ties them to the entry table and connects them before onCreate fills them.
// onCreate comes last because it works through entryControls_ and the decimal separator.
TForm1::TForm1(const QString& programTitle, const tavrin::Catalogue& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      title_(programTitle), catalogue_(catalogue), messages_(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tavrin"));
    c_ = buildTForm1Controls(this);
    for (std::size_t i = 0; i < tavrin::Entries.size(); ++i) {
        const std::string_view name = tavrin::Entries[i].control;
        // The table's control name must be the object name of a control built above, since
        // findChild searches by it. The length is passed along because a string_view need not end
        // in a null character.
        entryControls_[i] = findChild<QWidget*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
        Q_ASSERT(qobject_cast<CompletingComboBox*>(entryControls_[i]) || qobject_cast<QLineEdit*>(entryControls_[i]));
        // A box takes a line as long as the settings file's reader does, so that no entry read
        // is cut (QLineEdit's own limit is 32,767 characters).
        auto* box = qobject_cast<CompletingComboBox*>(entryControls_[i]);
        QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(entryControls_[i]);
        edit->setMaxLength(static_cast<int>(tavrin::MaxLineBytes));
    }
    shield_ = new InputShield(this);
    centreOnScreen(this);

    connect(c_.sizeBox, &CompletingComboBox::edited, this, &TForm1::onSizeChanged);
    connect(c_.materialBox, &CompletingComboBox::edited, this, &TForm1::onMaterialChanged);
    connect(c_.closeButton, &QPushButton::clicked, this, &TForm1::onClose);
    connect(c_.calculateButton, &QPushButton::clicked, this, &TForm1::onCalculate);
    connect(c_.loadDefaultsButton, &QPushButton::clicked, this, &TForm1::onLoadDefaults);
    connect(c_.aboutButton, &QPushButton::clicked, this, &TForm1::onAbout);
    connect(c_.sketch, &SketchView::clicked, this, &TForm1::onSketchClicked);
    // The signal covers the whole application, and `now` is null when the focus leaves it. Only a
    // widget inside this window moves the default frame, so the frame stays put while a dialog has
    // the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) showDefaultFrame(now);
    });

    // The entries and the separator are handed over as callbacks, so each use sees the boxes and
    // the locale as they are then, not as they were at start.
    results_ =
        new ResultActions(this, c_.reportArea, title_,
                          {[this] { return entries(); }, [this] { return state_.decimalSeparator; }, catalogue_});
    connect(results_, &ResultActions::sizePicked, this, &TForm1::pickSizeAndWall);
    entriesFile_ = new EntriesFileActions(this, title_,
                                          {[this] { return entries(); }, [this] { return entriesFitTheFile(); },
                                           [this](const std::string& fileName) { openEntries(fileName); }});
    nomenclatureAction_ = new QAction(QStringLiteral("Nomenclature..."), this);
    nomenclatureAction_->setObjectName(QStringLiteral("Nomenclature"));
    connect(nomenclatureAction_, &QAction::triggered, this, &TForm1::onSketchClicked);
    results_->setWindowActions({entriesFile_->open(), entriesFile_->saveAs(), nullptr, nomenclatureAction_});

    // Must be set before onCreate, which may write the default entries with this separator.
    state_.decimalSeparator = systemDecimalSeparator();
    c_.sizeBox->setFocus();
    onCreate();
}

void TForm1::setDialogs(TForm2* about, TForm3* nomenclature) {
    about_ = about;
    nomenclature_ = nomenclature;
    // The closed signal is what ends the waiting state that openDialog begins, so a dialog needs
    // this connection as much as its pointer.
    for (OwnedDialog* dialog : {static_cast<OwnedDialog*>(about), static_cast<OwnedDialog*>(nomenclature)})
        if (dialog) connect(dialog, &OwnedDialog::closed, this, &TForm1::leaveDialogState);
}

tavrin::EntryTexts TForm1::entries() const {
    tavrin::EntryTexts e;
    // Index i ties a control to its table row, and the row's pointer to member ties it to a field.
    // setEntries walks the same table the other way, so the two cannot disagree on the order.
    for (std::size_t i = 0; i < tavrin::Entries.size(); ++i)
        e.*tavrin::Entries[i].field = toBytes(entryControlText(entryControls_[i]));
    return e;
}

void TForm1::setEntries(const tavrin::EntryTexts& e) {
    for (std::size_t i = 0; i < tavrin::Entries.size(); ++i)
        setEntryControlText(entryControls_[i], fromBytes(e.*tavrin::Entries[i].field));
}

void TForm1::guarded(const std::function<void()>& body) { runGuarded(this, title_, body); }

// Fills the material and grade lists, brings in the entries, then works out what depends on them:
// the grade rule and the sizes from the material, the walls from the size. It is all one guarded
// body, so an exception in one step skips those after it.
void TForm1::onCreate() {
    // One start's boxes, which a crafted catalogue may make many (WindowMessageSink).
    messages_.beginStart();
    guarded([this] {
        tavrin::InitSizeOrder(state_);
        tavrin::BuildSizeLists(state_, catalogue_, messages_);
        for (const std::string& material : tavrin::MaterialItems) c_.materialBox->appendItem(fromBytes(material));
        fillGradeCombo();
        if (tavrin::settingsFileExists(catalogue_.settingsFile())) {
            loadEntries(
                [this](tavrin::EntryTexts& loaded) { tavrin::LoadSettings(catalogue_.settingsFile(), loaded); });
        } else {
            LoadDefaults();
        }
        applyGradeRule();
        FillSizeCombo();
        c_.reportArea->clear();
        FillWallCombo();
    });
    messages_.endStart();
}

void TForm1::onSizeChanged() {
    guarded([this] { FillWallCombo(); });
}

void TForm1::onMaterialChanged() {
    // The wall list is left alone, as FillWallCombo goes by the size text and not by the material.
    guarded([this] {
        applyGradeRule();
        FillSizeCombo();
    });
}

void TForm1::onClose() {
    if (!entriesFitTheFile()) return;
    guarded([this] {
        // entriesSet_ turns true once a settings file, an opened file or the defaults have gone in
        // completely. Until then the settings file is not written, so a start that failed while
        // reading it does not replace it with half its entries. A save that throws skips close(),
        // and the window stays open.
        if (entriesSet_) tavrin::SaveSettings(catalogue_.settingsFile(), entries());
        close();
    });
}

// Saves the entries, calculates, and replaces the report and the results only on success; after a
// failure the report area still shows the calculation before it.
void TForm1::onCalculate() {
    if (!entriesFitTheFile()) return;
    // The entry whose text failed, which takes the focus once the message is closed.
    std::optional<std::size_t> failed;
    guarded([&] {
        // One reading of the boxes serves the save, the calculation and the search for the entry
        // that failed, so all three see the same text.
        const tavrin::EntryTexts e = entries();
        // Saved before the calculation, so entries that then fail to calculate are in the settings
        // file as well.
        if (entriesSet_) tavrin::SaveSettings(catalogue_.settingsFile(), e);
        // The grade box's own state, as the grade rule set it.
        const bool gradeEnabled = c_.gradeBox->isEnabledTo(this);
        std::optional<CalculationSnapshot> snapshot;
        try {
            snapshot = makeCalculationSnapshot(state_, catalogue_, e, gradeEnabled, messages_);
        } catch (const tavrin::ConvertError& error) {
            // The entry quoted, unless it was a number of the catalogue's.
            const auto entry = tavrin::firstFailingEntry(e, state_.decimalSeparator);
            if (entry && e.*tavrin::Entries[*entry].field == error.text()) failed = entry;
            // Thrown on so that the message is left to guarded. `failed` lives outside the body,
            // which lets the focus move after guarded has returned.
            throw;
        }
        if (!snapshot) {
            // "Error in input data.": no pipe of that size and wall.
            failed = SizeEntry;
            return;
        }
        // The report has to be drawn first: the next statement moves the snapshot away.
        showReport(c_.reportArea, *snapshot);
        results_->setSnapshot(std::move(*snapshot));
    });
    if (failed) focusEntry(*failed);
}

// Goes through the boxes in table order and stops at the first with a character outside Latin-1,
// naming the box and giving it the focus. onClose and onCalculate ask this before they save
// anything.
bool TForm1::entriesFitTheFile() {
    for (std::size_t i = 0; i < tavrin::Entries.size(); ++i) {
        const QString text = entryControlText(entryControls_[i]);
        const qsizetype at = firstNonLatin1(text);
        if (at < 0) continue;
        // A character beyond U+FFFF takes two UTF-16 units, and both are quoted: for U+1F600 the
        // length is 2, where 1 would show half a pair. A euro sign, also outside Latin-1, takes 1.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const std::string_view caption = tavrin::Entries[i].caption;
        showErrorBox(this, QStringLiteral("Error"),
                     QStringLiteral("The box \"%1\" holds \"%2\", a character that an entries file cannot hold "
                                    "(its characters are Latin-1). Nothing was saved.")
                         .arg(QString::fromLatin1(caption.data(), qsizetype(caption.size())), text.mid(at, length)));
        focusEntry(i);
        return false;
    }
    return true;
}

void TForm1::focusEntry(std::size_t index) { entryControls_[index]->setFocus(Qt::OtherFocusReason); }

void TForm1::onLoadDefaults() {
    // The defaults can change both material and size, so the grade box's state and both lists are
    // worked out again.
    guarded([this] {
        LoadDefaults();
        applyGradeRule();
        FillWallCombo();
        FillSizeCombo();
    });
}

// Reads the file into a value of its own before any box is touched, so an exception or a refused
// file leaves the entries as they were. loadEntries differs: it shows what was read before a
// failure.
void TForm1::openEntries(const std::string& fileName) {
    tavrin::EntriesFileRead read;
    try {
        read = tavrin::readEntriesFile(fileName);
    } catch (const tavrin::RunTimeError& error) {
        // No details: those of a missing file tell where the catalogue is looked for.
        showRunTimeError(this, title_, error.message());
        return;
    } catch (const std::exception& error) {
        showRunTimeError(this, title_, error.what());
        return;
    }
    if (!read.problem.empty()) {
        // Refused whole: the boxes keep what they held.
        showErrorBox(this, QStringLiteral("Error"),
                     desktop::fileNameText(tavrin::notEntriesFileMessage(fileName, read.problem)));
        return;
    }
    setEntries(read.entries);
    // From here on, calculating or closing writes these entries to the settings file, whichever
    // file they came from.
    entriesSet_ = true;
    guarded([this] {
        applyGradeRule();
        FillSizeCombo();
        FillWallCombo();
    });
}

void TForm1::loadEntries(const std::function<void(tavrin::EntryTexts&)>& read) {
    // Starts from what the boxes show, so a field that `read` does not reach keeps its text.
    tavrin::EntryTexts loaded = entries();
    {
        // The lines read go into their boxes, also when reading fails part-way.
        const auto show = qScopeGuard([&] { setEntries(loaded); });
        read(loaded);
    }
    // Reached only when `read` returned. After an exception the flag keeps its value, and while
    // that is false the settings file is not written.
    entriesSet_ = true;
}

void TForm1::onAbout() { openDialog(about_); }

void TForm1::onSketchClicked() { openDialog(nomenclature_); }

void TForm1::pickSizeAndWall(const QString& size, const QString& wall) {
    // The size's change handler (onSizeChanged) refills the wall list before the wall is picked from it.
    c_.sizeBox->pickItem(size);
    c_.wallBox->pickItem(wall);
    // The report shows the pipe picked.
    onCalculate();
}

void TForm1::openDialog(QWidget* dialog) {
    enterDialogState();
    openDialog_ = dialog;
    if (dialog) dialog->show();
}

// Notes the window's focus before the shield goes up, so that leaveDialogState can give it back to
// the same box.
void TForm1::enterDialogState() {
    focusBeforeDialog_ = focusWidget();
    shield_->raiseShield();
    setCursor(Qt::ForbiddenCursor);
}

void TForm1::leaveDialogState() {
    // changeEvent passes the activation on to the dialog only while openDialog_ is set and the
    // shield is up. Both are undone before activateWindow, so this window keeps the activation it
    // asks for.
    openDialog_ = nullptr;
    shield_->lowerShield();
    unsetCursor();
    activateWindow();
    if (focusBeforeDialog_) focusBeforeDialog_->setFocus(Qt::OtherFocusReason);
}

bool TForm1::takesInput() const { return !shield_->isUp(); }

void TForm1::LoadDefaults() {
    // Size and grade are taken from their lists by position, so a change in the order of either
    // list changes the defaults.
    setEntries(
        tavrin::defaultEntries(toBytes(c_.sizeBox->item(8)), toBytes(c_.gradeBox->item(0)), state_.decimalSeparator));
    entriesSet_ = true;
}

// Must follow every change of the material text: onCalculate reads the box's enabled state back
// and passes it to the calculation.
void TForm1::applyGradeRule() {
    const bool enabled = tavrin::gradeBoxEnabled(toBytes(c_.materialBox->text()));
    c_.gradeLabel->setEnabled(enabled);
    c_.gradeBox->setEnabled(enabled);
}

void TForm1::FillSizeCombo() {
    c_.sizeBox->clearItems();
    // When no items come back the list stays empty, since the sizes of the material before were
    // cleared above.
    if (const auto items = tavrin::SizeComboItems(state_, toBytes(c_.materialBox->text()), messages_)) {
        for (const std::string& item : *items) c_.sizeBox->appendItem(fromBytes(item));
    }
}

void TForm1::FillWallCombo() {
    c_.wallBox->clearItems();
    for (const std::string& item : tavrin::WallComboItems(state_, catalogue_, toBytes(c_.sizeBox->text())))
        c_.wallBox->appendItem(fromBytes(item));
}

// Only appends, unlike the two fills above, so a second call would list each grade twice.
void TForm1::fillGradeCombo() {
    // Item by item as the alloy file is read: a read failing part-way keeps what came before.
    tavrin::GradeComboItems(catalogue_, [this](const std::string& item) { c_.gradeBox->appendItem(fromBytes(item)); });
}

void TForm1::showDefaultFrame(QWidget* focus) {
    // Enter presses the push button that has the focus, and "Calculate" from anywhere else;
    // the default frame is on that button alone.
    auto* focused = qobject_cast<QPushButton*>(focus);
    for (QPushButton* button : {c_.closeButton, c_.calculateButton, c_.loadDefaultsButton, c_.aboutButton})
        button->setDefault(focused ? button == focused : button == c_.calculateButton);
}

// Outside a QDialog nothing presses the default button on behalf of other widgets, so Enter is
// carried out here, by the rule showDefaultFrame draws.
void TForm1::keyPressEvent(QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool escape = key == Qt::Key_Escape;
    // Enter on the numeric keypad arrives with KeypadModifier; with that bit removed it counts as
    // a plain Enter, while Ctrl+Enter still goes to QWidget.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((enter || escape) && modifiers == Qt::NoModifier) {
        // The report keeps both keys to itself; an open list never lets them get this far.
        if (focus == c_.reportArea) {
            event->accept();
            return;
        }
        if (enter) {
            if (auto* focused = qobject_cast<QPushButton*>(focus); focused && isAncestorOf(focused))
                focused->click();
            else
                c_.calculateButton->click();
        } else {
            // Escape goes through the button, and so through onClose with its check and its save,
            // rather than closing the window directly.
            c_.closeButton->click();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    // Only the separator for later conversions changes; numbers already in the boxes keep the one
    // they were typed with.
    if (event->type() == QEvent::LocaleChange) state_.decimalSeparator = systemDecimalSeparator();
    // A click on the waiting window (the window manager activates it) hands the activation on to
    // the open dialog, which takes the keys meanwhile, as a modal dialog's window does.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !takesInput() && openDialog_ &&
        openDialog_->isVisible()) {
        openDialog_->raise();
        openDialog_->activateWindow();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin::ui
