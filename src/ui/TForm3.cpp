// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm3.h"

#include <QLabel>
#include <QPushButton>

#include "ui/widgets/SketchView.h"

namespace tavrin::ui {

TForm3::TForm3(QWidget* owner) : OwnedDialog(owner, QStringLiteral("Cantilever Pipe Nomenclature"), 543, 273) {
    setObjectName(QStringLiteral("Form3"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(0, 0, 543, 227);
    picture->setPixmap(sketchPicture(QSize(543, 227)));
    picture->setFocusPolicy(Qt::NoFocus);
    picture->setAccessibleName(QStringLiteral("Cantilever pipe nomenclature"));
    picture->setAccessibleDescription(QStringLiteral(
        "A pipe fixed in a wall at its left end and free at its right end: the pipe length from the wall to the free "
        "end; the deflection force pushing the free end down; the max. deflection of the free end; the deflection "
        "moment at the wall"));
    makeOkButton(238, 240)->setDefault(true);
}

} // namespace tavrin::ui
