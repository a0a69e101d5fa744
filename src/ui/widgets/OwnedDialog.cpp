// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/OwnedDialog.h"

#include <QPushButton>

#include "ui/widgets/WidgetHelpers.h"

namespace tavrin::ui {

namespace {
// A fixed-size, non-modal dialog that the OK button and Esc both end through onOk, which hides it
// rather than destroying it and then emits closed.
constexpr int OkWidth = 75;
constexpr int OkHeight = 25;
} // namespace

OwnedDialog::OwnedDialog(const QString& caption, int width, int height)
    // A top-level window of its own: whatever holds the main window's input back must not
    // reach the dialog.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(caption);
    setFont(sansFont());
    setFixedSize(width, height);
    setModal(false);
}

QPushButton* OwnedDialog::makeOkButton(int left, int top) {
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    ok_->setFont(sansFont());
    ok_->setGeometry(left, top, OkWidth, OkHeight);
    ok_->setCursor(Qt::PointingHandCursor);
    ok_->setFocusPolicy(Qt::StrongFocus);
    connect(ok_, &QPushButton::clicked, this, &OwnedDialog::onOk);
    return ok_;
}

void OwnedDialog::onOk() {
    // Hidden first, so that a receiver of closed already finds the dialog off the screen.
    hide();
    emit closed();
}

// Replaces QDialog's own reject, so Esc emits closed but neither rejected nor finished.
void OwnedDialog::reject() { onOk(); }

void OwnedDialog::showEvent(QShowEvent* event) {
    centreOnScreen(this);
    // Set at each showing, since the focus may have moved during the last one.
    if (ok_) ok_->setFocus();
    QDialog::showEvent(event);
}

} // namespace tavrin::ui
