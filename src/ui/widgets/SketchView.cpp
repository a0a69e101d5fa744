// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/SketchView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QColor>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QXmlStreamReader>

#include "ui/widgets/WidgetHelpers.h"

namespace tavrin::ui {

namespace {

const QString SketchResource = QStringLiteral(":/sketch.svg");

// One text element of the drawing, in the drawing's units.
struct SketchLabel {
    QString text;
    QString family;
    QPointF baseline; // where the anchor point of the baseline lies
    qreal size = 0;
    qreal anchor = 0; // 0 start, 0.5 middle, 1 end of the text at `baseline`
    QColor colour;
};

// The font properties that SVG elements pass on to the elements inside them.
struct TextStyle {
    QString family;
    qreal size = 16; // SVG's initial font size
    qreal anchor = 0;
    QColor fill = Qt::black;
};

TextStyle styleWithin(TextStyle style, const QXmlStreamAttributes& attributes) {
    if (attributes.hasAttribute(QLatin1String("font-family")))
        style.family = attributes.value(QLatin1String("font-family")).toString();
    if (attributes.hasAttribute(QLatin1String("font-size")))
        style.size = attributes.value(QLatin1String("font-size")).toDouble();
    if (attributes.hasAttribute(QLatin1String("text-anchor"))) {
        const QStringView anchor = attributes.value(QLatin1String("text-anchor"));
        style.anchor = anchor == u"middle" ? 0.5 : anchor == u"end" ? 1.0 : 0.0;
    }
    if (attributes.hasAttribute(QLatin1String("fill")))
        style.fill = QColor::fromString(attributes.value(QLatin1String("fill")));
    return style;
}

} // namespace

// The sketch split in two: the SVG without its text elements, for Qt SVG, and the labels
// (plain texts: a text's own x and y place it, not those of any spans inside it).
class SketchDrawing {
public:
    explicit SketchDrawing(const QString& resource) {
        QFile file(resource);
        QString svg = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        std::vector<std::pair<qsizetype, qsizetype>> textElements; // [first, last) in `svg`
        QXmlStreamReader xml(svg);
        std::vector<TextStyle> styles{TextStyle{}};
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                styles.pop_back();
            } else if (token == QXmlStreamReader::StartElement) {
                const TextStyle style = styleWithin(styles.back(), xml.attributes());
                if (xml.name() != u"text") {
                    styles.push_back(style);
                    continue;
                }
                const QXmlStreamAttributes attributes = xml.attributes();
                const qsizetype first = svg.lastIndexOf(QLatin1Char('<'), xml.characterOffset() - 1);
                SketchLabel label{xml.readElementText(QXmlStreamReader::IncludeChildElements),
                                  style.family,
                                  QPointF(attributes.value(QLatin1String("x")).toDouble(),
                                          attributes.value(QLatin1String("y")).toDouble()),
                                  style.size,
                                  style.anchor,
                                  style.fill};
                labels_.push_back(std::move(label));
                textElements.emplace_back(first, xml.characterOffset());
            }
        }
        if (xml.hasError()) labels_.clear(), textElements.clear(); // Qt SVG reports the fault
        std::for_each(textElements.rbegin(), textElements.rend(),
                      [&svg](const auto& element) { svg.remove(element.first, element.second - element.first); });
        shapes_.load(svg.toUtf8());
    }

    // Draws the sketch into `target`: stretched to it (Qt::IgnoreAspectRatio) or with its
    // proportions kept and centred (Qt::KeepAspectRatio).
    void draw(QPainter& painter, const QRectF& target, Qt::AspectRatioMode mode) {
        if (!shapes_.isValid()) return;
        const QRectF box = shapes_.viewBoxF();
        qreal sx = target.width() / box.width(), sy = target.height() / box.height();
        if (mode == Qt::KeepAspectRatio) sx = sy = std::min(sx, sy);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(target.center() - QPointF(box.width() * sx, box.height() * sy) / 2);
        painter.scale(sx, sy);
        painter.translate(-box.topLeft());
        shapes_.render(&painter, box);
        drawLabels(painter);
        painter.restore();
    }

private:
    void drawLabels(QPainter& painter) const {
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        QFont font = sansFont();
        for (const SketchLabel& label : labels_) {
            painter.setPen(label.colour);
            if (!label.family.isEmpty()) font.setFamily(label.family);
            QTextLayout layout(label.text, font);
            layout.setTextOption(option);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            const qreal scale = label.size / font.pixelSize();
            painter.save();
            painter.translate(label.baseline);
            painter.scale(scale, scale);
            layout.draw(&painter, QPointF(-label.anchor * line.naturalTextWidth(), -line.ascent()));
            painter.restore();
        }
    }

    QSvgRenderer shapes_;
    std::vector<SketchLabel> labels_;
};

SketchView::SketchView(QWidget* parent) : QWidget(parent), drawing_(std::make_unique<SketchDrawing>(SketchResource)) {}

SketchView::~SketchView() = default;

void SketchView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    drawing_->draw(painter, QRectF(rect()), Qt::IgnoreAspectRatio); // stretched to the control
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
    QPainter painter(&picture);
    SketchDrawing(SketchResource).draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), Qt::KeepAspectRatio);
    return picture;
}

} // namespace tavrin::ui
