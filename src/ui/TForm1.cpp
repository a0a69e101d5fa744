// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>

#include "lists/Lists.h"
#include "settings/Settings.h"
#include "ui/widgets/CompletingComboBox.h"
#include "ui/ReportColour.h"
#include "ui/widgets/InputShield.h"
#include "ui/widgets/SketchView.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/CalculationSnapshot.h"
#include "ui/Latin1Text.h"
#include "ui/results/ResultActions.h"
#include "ui/widgets/WidgetHelpers.h"

namespace tavrin::ui {

namespace {

// An entry is shown either by a completing combo box or by an edit box.
QString entryControlText(const QWidget* control) {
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

char systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x100) return static_cast<char>(point.at(0).unicode());
    return '.';
}

TForm1::TForm1(const QString& programTitle, const tavrin::Catalogue& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      title_(programTitle), catalogue_(catalogue), messages_(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tavrin"));
    c_ = buildTForm1Controls(this);
    for (std::size_t i = 0; i < tavrin::Entries.size(); ++i) {
        const std::string_view name = tavrin::Entries[i].control;
        entryControls_[i] = findChild<QWidget*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
        Q_ASSERT(qobject_cast<CompletingComboBox*>(entryControls_[i]) || qobject_cast<QLineEdit*>(entryControls_[i]));
    }
    shield_ = new InputShield(this);
    centreOnScreen(this);

    connect(c_.ComboBox1, &CompletingComboBox::Change, this, &TForm1::ComboBox1Change);
    connect(c_.ComboBox2, &CompletingComboBox::Change, this, &TForm1::ComboBox2Change);
    connect(c_.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(c_.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(c_.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(c_.Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(c_.Image1, &SketchView::clicked, this, &TForm1::Image1Click);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) showDefaultFrame(now);
    });

    results_ = new ResultActions(
        this, c_.Memo1, title_, {[this] { return entries(); }, [this] { return state_.decimalSeparator; }, catalogue_});
    connect(results_, &ResultActions::sizePicked, this, &TForm1::PickSizeAndWall);

    state_.decimalSeparator = systemDecimalSeparator();
    c_.ComboBox1->setFocus();
    FormCreate();
}

void TForm1::setDialogs(TForm2* about, TForm3* nomenclature) {
    about_ = about;
    nomenclature_ = nomenclature;
    for (OwnedDialog* dialog : {static_cast<OwnedDialog*>(about), static_cast<OwnedDialog*>(nomenclature)})
        if (dialog) connect(dialog, &OwnedDialog::closed, this, &TForm1::leaveDialogState);
}

tavrin::EntryTexts TForm1::entries() const {
    tavrin::EntryTexts e;
    for (std::size_t i = 0; i < tavrin::Entries.size(); ++i)
        e.*tavrin::Entries[i].field = toBytes(entryControlText(entryControls_[i]));
    return e;
}

void TForm1::setEntries(const tavrin::EntryTexts& e) {
    for (std::size_t i = 0; i < tavrin::Entries.size(); ++i)
        setEntryControlText(entryControls_[i], fromBytes(e.*tavrin::Entries[i].field));
}

void TForm1::guarded(const std::function<void()>& body) { runGuarded(this, title_, body); }

void TForm1::FormCreate() {
    guarded([this] {
        tavrin::InitSizeOrder(state_);
        tavrin::BuildSizeLists(state_, catalogue_, messages_);
        for (const std::string& material : tavrin::MaterialItems) c_.ComboBox2->appendItem(fromBytes(material));
        FillGradeCombo();
        if (tavrin::settingsFileExists(catalogue_.settingsFile())) {
            tavrin::EntryTexts loaded = entries();
            // The lines read go into their boxes, also when reading fails part-way.
            const auto show = qScopeGuard([&] { setEntries(loaded); });
            tavrin::LoadSettings(catalogue_.settingsFile(), loaded);
            entriesSet_ = true;
        } else {
            LoadDefaults();
        }
        ApplyGradeRule();
        FillSizeCombo();
        c_.Memo1->clear();
        FillWallCombo();
    });
}

void TForm1::ComboBox1Change() {
    guarded([this] { FillWallCombo(); });
}

void TForm1::ComboBox2Change() {
    guarded([this] {
        ApplyGradeRule();
        FillSizeCombo();
    });
}

void TForm1::Button1Click() {
    guarded([this] {
        if (entriesSet_) tavrin::SaveSettings(catalogue_.settingsFile(), entries());
        close();
    });
}

void TForm1::Button2Click() {
    guarded([this] {
        const tavrin::EntryTexts e = entries();
        if (entriesSet_) tavrin::SaveSettings(catalogue_.settingsFile(), e);
        // The grade box's own state, as the grade rule set it.
        const bool gradeEnabled = c_.ComboBox3->isEnabledTo(this);
        if (auto snapshot = makeCalculationSnapshot(state_, catalogue_, e, gradeEnabled, messages_)) {
            ShowReport(snapshot->reportLines, snapshot->overStress);
            results_->setSnapshot(std::move(*snapshot));
        }
    });
}

void TForm1::Button3Click() {
    guarded([this] {
        LoadDefaults();
        ApplyGradeRule();
        FillWallCombo();
        FillSizeCombo();
    });
}

void TForm1::Button4Click() { OpenDialog(about_); }

void TForm1::Image1Click() { OpenDialog(nomenclature_); }

void TForm1::PickSizeAndWall(const QString& size, const QString& wall) {
    // The size's Change handler refills the wall list before the wall is picked from it.
    c_.ComboBox1->pickItem(size);
    c_.ComboBox4->pickItem(wall);
}

void TForm1::OpenDialog(QWidget* dialog) {
    enterDialogState();
    if (dialog) dialog->show();
}

void TForm1::enterDialogState() {
    focusBeforeDialog_ = focusWidget();
    shield_->raiseShield();
    setCursor(Qt::ForbiddenCursor);
}

void TForm1::leaveDialogState() {
    shield_->lowerShield();
    unsetCursor();
    activateWindow();
    if (focusBeforeDialog_) focusBeforeDialog_->setFocus(Qt::OtherFocusReason);
}

bool TForm1::takesInput() const { return !shield_->isUp(); }

void TForm1::LoadDefaults() {
    setEntries(tavrin::defaultEntries(toBytes(c_.ComboBox1->item(8)), toBytes(c_.ComboBox3->item(0)),
                                      state_.decimalSeparator));
    entriesSet_ = true;
}

void TForm1::ApplyGradeRule() {
    const bool enabled = tavrin::gradeBoxEnabled(toBytes(c_.ComboBox2->text()));
    c_.Label6->setEnabled(enabled);
    c_.ComboBox3->setEnabled(enabled);
}

void TForm1::FillSizeCombo() {
    c_.ComboBox1->clearItems();
    if (const auto items = tavrin::SizeComboItems(state_, toBytes(c_.ComboBox2->text()), messages_)) {
        for (const std::string& item : *items) c_.ComboBox1->appendItem(fromBytes(item));
    }
}

void TForm1::FillWallCombo() {
    c_.ComboBox4->clearItems();
    for (const std::string& item : tavrin::WallComboItems(state_, catalogue_, toBytes(c_.ComboBox1->text())))
        c_.ComboBox4->appendItem(fromBytes(item));
}

void TForm1::FillGradeCombo() {
    // Item by item as the alloy file is read: a read failing part-way keeps what came before.
    tavrin::GradeComboItems(catalogue_, [this](const std::string& item) { c_.ComboBox3->appendItem(fromBytes(item)); });
}

void TForm1::ShowReport(const std::vector<std::string>& lines, bool overStress) {
    QPlainTextEdit* memo = c_.Memo1;
    memo->clear();
    QTextCursor cursor(memo->document());
    const QTextCharFormat normal;
    QTextCharFormat warning;
    warning.setForeground(overStressRed(memo->palette().color(QPalette::Base)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool red = overStress && i >= std::size_t(tavrin::Report::FirstOverStressLine) &&
                         i <= std::size_t(tavrin::Report::LastOverStressLine);
        const QTextCharFormat& format = red ? warning : normal;
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), format);
        else
            cursor.setBlockCharFormat(format);
        cursor.insertText(fromBytes(lines[i]), format);
    }
    memo->moveCursor(QTextCursor::Start);
}

void TForm1::showDefaultFrame(QWidget* focus) {
    // Enter presses the push button that has the focus, and "Calculate" from anywhere else;
    // the default frame is on that button alone.
    auto* focused = qobject_cast<QPushButton*>(focus);
    for (QPushButton* button : {c_.Button1, c_.Button2, c_.Button3, c_.Button4})
        button->setDefault(focused ? button == focused : button == c_.Button2);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool escape = key == Qt::Key_Escape;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((enter || escape) && modifiers == Qt::NoModifier) {
        // The report keeps both keys to itself; an open list never lets them get this far.
        if (focus == c_.Memo1) {
            event->accept();
            return;
        }
        if (enter) {
            if (auto* focused = qobject_cast<QPushButton*>(focus); focused && isAncestorOf(focused))
                focused->click();
            else
                c_.Button2->click();
        } else {
            c_.Button1->click();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) state_.decimalSeparator = systemDecimalSeparator();
    QWidget::changeEvent(event);
}

} // namespace tavrin::ui
