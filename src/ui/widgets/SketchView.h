// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cantilever sketch (one SVG in the resources). SketchView shows it stretched to the
// whole widget and reports clicks; sketchPicture draws it once into a raster picture.
//
// Both draw the SVG's shapes with Qt SVG and its text labels themselves: Qt SVG lays every
// text out in a font of 100 pixels and scales it down, which costs the window a font engine
// of its own at start-up. Here each label is laid out in the program's font at its own size
// (an engine the window already has), with the font's design metrics, and scaled to the
// label's size in the drawing; family, size, place, anchor and colour come from the SVG. The
// picture matches Qt SVG's but for the anti-aliasing of letter edges. (The sheet keeps
// Qt SVG's drawing: there the labels become text of the PDF.)

#include <memory>

#include <QPixmap>
#include <QSize>
#include <QWidget>

class QPainter;

namespace tavrin::ui {

class SketchDrawing;

class SketchView : public QWidget {
    Q_OBJECT
public:
    explicit SketchView(QWidget* parent = nullptr);
    ~SketchView() override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<SketchDrawing> drawing_;
    bool pressed_ = false;
};

// The sketch on a white ground of the given size, its proportions kept and centred.
QPixmap sketchPicture(QSize size);

} // namespace tavrin::ui
