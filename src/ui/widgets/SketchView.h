// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cantilever sketch (one SVG in the resources). SketchView shows it stretched to the
// whole widget and reports clicks; sketchPicture draws it once into a raster picture.

#include <QPixmap>
#include <QSize>
#include <QWidget>

class QSvgRenderer;

namespace tavrin::ui {

class SketchView : public QWidget {
    Q_OBJECT
public:
    explicit SketchView(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSvgRenderer* renderer_;
    bool pressed_ = false;
};

// The sketch on a white ground of the given size, its proportions kept and centred.
QPixmap sketchPicture(QSize size);

} // namespace tavrin::ui
