// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm3.h"

#include <QLabel>
#include <QPushButton>

#include "ui/widgets/SketchView.h"

namespace tavrin::ui {

namespace {
constexpr QSize PictureSize(543, 227);
}

TForm3::TForm3() : OwnedDialog(QStringLiteral("Cantilever Pipe Nomenclature"), 543, 273) {
    setObjectName(QStringLiteral("Form3"));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setGeometry(QRect(QPoint(0, 0), PictureSize));
    picture_->setFocusPolicy(Qt::NoFocus);
    makeOkButton(238, 240)->setDefault(true);
}

void TForm3::showEvent(QShowEvent* event) {
    // The picture is drawn when the dialog is first shown, not at start-up, which would pay
    // for the drawing and keep its pixels for a dialog that may never open; then it is kept.
    if (picture_->pixmap().isNull()) picture_->setPixmap(sketchPicture(PictureSize));
    OwnedDialog::showEvent(event);
}

} // namespace tavrin::ui
