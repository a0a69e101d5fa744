// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/SketchView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace tavrin::ui {

namespace {
const QString SketchResource = QStringLiteral(":/sketch.svg");
}

SketchView::SketchView(QWidget* parent) : QWidget(parent), renderer_(new QSvgRenderer(SketchResource, this)) {
    renderer_->setAspectRatioMode(Qt::IgnoreAspectRatio); // stretched to the control
}

void SketchView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_->render(&painter, QRectF(rect()));
}

void SketchView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    event->accept();
}

void SketchView::mouseReleaseEvent(QMouseEvent* event) {
    // A click: pressed and released over the picture with the left button.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

QPixmap sketchPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QSvgRenderer renderer(SketchResource);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

} // namespace tavrin::ui
