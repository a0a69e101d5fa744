// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm2.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "data/VarConst.h"

// The licence in one line, and the terms in a paragraph that wraps over four lines of Label4.
const char* const AboutNotice = "Free software (GNU GPL)";
const char* const AboutTerms = "Copyright 2026 the Tavrin team. Share and change it under the GNU General Public "
                               "License, version 3 or later. No warranty: check every result before you rely on it.";

namespace {

QFont dialogFont(bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height,
              bool bold = false, bool wrap = false)
{
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(dialogFont(bold));
    l->setGeometry(left, top, width, height);
    l->setWordWrap(wrap);
    const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 1; // sized to its text
    if (needed > width && !l->wordWrap())
        l->resize(needed, height);
    return l;
}

} // namespace

OwnedDialog::OwnedDialog(QWidget* mainWindow, const QString& caption, int width, int height)
    // A top-level window of its own: disabling the main window must not disable the dialog.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mainWindow_(mainWindow)
{
    setWindowTitle(caption);
    setFont(dialogFont());
    setFixedSize(width, height);
    setModal(false);
}

QPushButton* OwnedDialog::makeOkButton(int left, int top)
{
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    ok_->setFont(dialogFont());
    ok_->setGeometry(left, top, 75, 25);
    ok_->setCursor(Qt::PointingHandCursor);
    ok_->setFocusPolicy(Qt::StrongFocus);
    connect(ok_, &QPushButton::clicked, this, &OwnedDialog::Button1Click);
    return ok_;
}

void OwnedDialog::Button1Click()
{
    hide();
    if (mainWindow_) {
        mainWindow_->setEnabled(true);
        mainWindow_->unsetCursor();
        mainWindow_->activateWindow();
    }
}

void OwnedDialog::reject()
{
    Button1Click();
}

void OwnedDialog::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    if (ok_)
        ok_->setFocus();
    QDialog::showEvent(event);
}

TForm2::TForm2(QWidget* mainWindow) : OwnedDialog(mainWindow, QStringLiteral("About"), 252, 187)
{
    setObjectName(QStringLiteral("Form2"));
    label(this, "Label1", "Tavrin", 16, 8, 0, 13, true)->setWordWrap(true);
    label(this, "Label2", ("Version " + tavrin::ProgramVersion).c_str(), 16, 26, 59, 13);
    label(this, "Label3", AboutNotice, 16, 44, 141, 13);
    label(this, "Label4", AboutTerms, 16, 64, 229, 52, false, true);
    makeOkButton(88, 152);
}
