// SPDX-License-Identifier: GPL-3.0-or-later
// The cantilever sketch as the main window and the nomenclature dialog draw it. They lay its
// labels out themselves, so each picture is held against Qt SVG's own picture of the same
// drawing: the same lines, and the labels in the same places at the same size. Only the
// anti-aliased edges of the letters may differ.

#include <cstdlib>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include "ui/widgets/SketchView.h"

using tavrin::ui::SketchView;

namespace {

// Qt SVG's picture of the drawing on white.
QImage svgPicture(QSize size, Qt::AspectRatioMode mode) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QSvgRenderer renderer(QStringLiteral(":/sketch.svg"));
    renderer.setAspectRatioMode(mode);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

struct Difference {
    int strong = 0;      // pixels whose grey differs by more than half the scale
    double inkRatio = 0; // the picture's ink (darkness summed) over the reference's
};

Difference compared(const QImage& picture, const QImage& reference) {
    Difference d;
    double ink = 0, referenceInk = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const int a = qGray(picture.pixel(x, y)), b = qGray(reference.pixel(x, y));
            d.strong += std::abs(a - b) > 128;
            ink += 255 - a;
            referenceInk += 255 - b;
        }
    d.inkRatio = ink / referenceInk;
    return d;
}

} // namespace

class SketchTest : public QObject {
    Q_OBJECT
private slots:
    void drawsWhatQtSvgDraws_data();
    void drawsWhatQtSvgDraws();
};

void SketchTest::drawsWhatQtSvgDraws_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("inWindow");
    QTest::newRow("main window, stretched") << QSize(249, 145) << true;
    QTest::newRow("nomenclature dialog, proportions kept") << QSize(543, 227) << false;
    QTest::newRow("twice as large") << QSize(1086, 454) << false;
}

void SketchTest::drawsWhatQtSvgDraws() {
    QFETCH(QSize, size);
    QFETCH(bool, inWindow);
    QImage picture;
    if (inWindow) {
        SketchView view;
        view.resize(size);
        picture = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    } else {
        picture = tavrin::ui::sketchPicture(size).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QCOMPARE(picture.size(), size);
    const Difference d = compared(picture, svgPicture(size, inWindow ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio));
    // Drawn right, a few letter edges differ (0.007 % of the pixels at most). A label moved
    // by a pixel, set a size too small or not at anchored place, gives 0.1 % or more.
    const int pixels = size.width() * size.height();
    QVERIFY2(d.strong * 2000 <= pixels, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(d.strong).arg(pixels)));
    QVERIFY2(std::abs(d.inkRatio - 1) < 0.02, qPrintable(QStringLiteral("ink ratio %1").arg(d.inkRatio)));
}

QTEST_MAIN(SketchTest)
#include "test_sketch.moc"
