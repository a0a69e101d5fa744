// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlockLayout.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include "SheetFonts.h"

namespace tavrin::ui {

// Measures each piece of a page as it is added and stores a function that draws the same piece
// later. Wrapped text goes through a pair of helpers: wrappedHeight measures it and records how it
// wraps, and drawWrapped must be given that same record, or the text would not fill the height
// reserved for it. The stored functions hold copies of their texts, fonts and sizes and do not
// refer to the BlockLayout, so it may be moved before painting. Sizes are in pixels of the device
// given to the constructor, so painting has to use the same resolution.
QString shownText(const QString& text) {
    return text.size() <= ShownTextLimit ? text : text.left(ShownTextLimit) + ShownTextMark;
}

// A Latin-1 byte is one character, so cutting the bytes before the conversion gives the same cut
// as shownText without converting a long tail.
QString shownLatin1(const std::string& text) {
    const auto shown = static_cast<qsizetype>(std::min<std::size_t>(text.size(), ShownTextLimit));
    QString result = QString::fromLatin1(text.data(), shown);
    // The mark comes on top of the limit: 300 bytes are shown whole, 301 become 300 characters and
    // the mark.
    if (text.size() > ShownTextLimit) result += ShownTextMark;
    return result;
}

namespace {

// `text` broken into at most `most` lines of `width`, at word boundaries where it can (anywhere
// in a word longer than a line); the last line elided when text is left over.
std::vector<QString> wrappedLines(const QString& text, const QFont& font, QPaintDevice* device, double width,
                                  int most) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<QString> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is what breaks the line, so it has to be set before the line's start and
        // length are read.
        line.setLineWidth(width);
        // The last line allowed gets all the text that is left, not just its own part: elidedText
        // returns it unchanged when it fits and shortens it otherwise. With `most` at 3 this
        // happens once two lines are stored; `most` must be at least 1.
        if (static_cast<int>(lines.size()) == most - 1) {
            const QString rest = text.mid(line.textStart());
            lines.push_back(QFontMetricsF(font, device).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        // Trimmed because the space at which a line broke still belongs to it.
        lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// How a text wraps: at word boundaries (Qt::TextWordWrap), or also within a word wider than
// the line (`anywhere`, which QPainter takes as a text option only).
struct Wrap {
    // Travels from the measuring to the painting, so that both break the text in the same way.
    bool anywhere = false;
};

// The height of `text` wrapped to `width`, and how it wraps.
double wrappedHeight(const QFont& font, QPaintDevice* device, double width, const QString& text, Wrap* wrap) {
    const QFontMetricsF metrics(font, device);
    // The huge height leaves only the width to bound the text. Word wrapping does not split a
    // word, so a result wider than the column means that some word is too long for it, and the
    // text is measured again with breaks inside words.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
    wrap->anywhere = bounds.width() > width;
    if (!wrap->anywhere) return bounds.height();
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A negative leading counts as zero, so that it cannot make the block shorter than its
        // lines.
        height += line.height() + std::max(0.0, metrics.leading());
    }
    layout.endLayout();
    return height;
}

void drawWrapped(QPainter& p, const QRectF& box, const QString& text, Wrap wrap) {
    if (!wrap.anywhere) {
        p.drawText(box, Qt::TextWordWrap, text);
        return;
    }
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.drawText(box, text, option);
}

} // namespace

// The device is only borrowed and must outlive the adding of blocks. Pixels per millimetre come
// from the vertical resolution and serve both directions: 300 dpi gives about 11.8.
BlockLayout::BlockLayout(QPaintDevice* device, double width)
    : device_(device), width_(width), mm_(device->logicalDpiY() / 25.4) {}

// A gap is a block like the others, with nothing to draw, so it counts towards the height of a
// page.
void BlockLayout::space(double millimetres) {
    add(mm(millimetres), [](QPainter&, double) {});
}

void BlockLayout::paragraph(const QString& text, const QFont& font, const QColor& colour, double indent) {
    const double width = width_ - indent;
    Wrap wrap;
    const double height = wrappedHeight(font, device_, width, text, &wrap);
    add(height, [=](QPainter& p, double height) {
        p.setFont(font);
        p.setPen(colour);
        drawWrapped(p, QRectF(indent, 0, width, height), text, wrap);
    });
}

void BlockLayout::heading(const QString& text) {
    space(4);
    paragraph(text, sheetSansFont(12, true));
    const double rule = mm(1.5);
    // The line lies 0.5 mm down in this block of 1.5 mm, leaving 1 mm below it. A pen of width 0
    // draws one device pixel at any resolution.
    add(rule, [w = width_, rule](QPainter& p, double) {
        p.setPen(QPen(SheetRuleColour, 0));
        p.drawLine(QPointF(0, rule / 3), QPointF(w, rule / 3));
    });
    // Marks the three blocks just added: gap, text and rule. An extra block in a heading needs
    // this count changed, or the first of them could be parted from the rest.
    for (std::size_t i = blocks_.size() - 3; i < blocks_.size(); ++i) blocks_[i].keepWithNext = true;
}

// The gap is marked as well as the text; otherwise a page could end between the gap and what the
// subheading introduces.
void BlockLayout::subheading(const QString& text) {
    paragraph(text, sheetSansFont(10, true));
    blocks_.back().keepWithNext = true;
    space(1);
    blocks_.back().keepWithNext = true;
}

void BlockLayout::table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& fractions) {
    const QFont font = sheetSansFont(9), bold = sheetSansFont(9, true);
    for (std::size_t r = 0; r < rows.size(); ++r) tableRow(rows[r], fractions, r == 0 ? bold : font);
}

// Needs a fraction for each cell, as both loops look up the width by the cell's index. The row is
// as tall as its tallest cell plus 1 mm of padding above and below; with a column of 1000 pixels,
// fractions 0.25 and 0.75 give cells of 250 and 750.
void BlockLayout::tableRow(const std::vector<QString>& cells, const std::vector<double>& fractions, const QFont& font,
                           const QColor& colour, const QColor& shade) {
    const double pad = mm(1);
    std::vector<double> widths;
    for (const double fraction : fractions) widths.push_back(fraction * width_);
    double height = 0;
    std::vector<Wrap> wraps(cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c)
        height = std::max(height, wrappedHeight(font, device_, widths[c] - 2 * pad, cells[c], &wraps[c]));
    height += 2 * pad;
    add(height, [=, w = width_](QPainter& p, double) {
        if (shade.isValid()) p.fillRect(QRectF(0, 0, w, height), shade);
        p.setFont(font);
        p.setPen(colour);
        double x = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            drawWrapped(p, QRectF(x + pad, pad, widths[c] - 2 * pad, height - 2 * pad), cells[c], wraps[c]);
            x += widths[c];
        }
        p.setPen(QPen(SheetRuleColour, 0));
        p.drawLine(QPointF(0, height), QPointF(w, height));
    });
}

// `red` needs an entry for each line. Lines are elided, not wrapped, so the block's height is
// simply their number times the line spacing.
void BlockLayout::monoLines(const std::vector<QString>& lines, const std::vector<bool>& red) {
    const QFont font = sheetMonoFont(9);
    const QFontMetricsF metrics(font, device_);
    const double line = metrics.lineSpacing();
    std::vector<QString> shown;
    for (const QString& text : lines) shown.push_back(metrics.elidedText(text, Qt::ElideRight, width_));
    add(line * static_cast<double>(lines.size()), [=](QPainter& p, double) {
        p.setFont(font);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            p.setPen(red[i] ? SheetOverStressColour : Qt::black);
            // Drawing at a point places the baseline there, so the ascent is added to keep the
            // first line inside the block.
            p.drawText(QPointF(0, line * static_cast<double>(i) + metrics.ascent()), shown[i]);
        }
    });
}

void BlockLayout::titleBlock(const std::vector<std::pair<QString, QString>>& cells, int columns) {
    const QFont caption = sheetSansFont(7), value = sheetSansFont(10);
    const double pad = mm(1.5), captionPart = mm(11) * 0.4, lineSpacing = QFontMetricsF(value, device_).lineSpacing();
    const double cellWidth = width_ / columns;
    std::vector<std::vector<QString>> values;
    for (const auto& cell : cells)
        values.push_back(cell.second.isEmpty() ? std::vector<QString>{}
                                               : wrappedLines(cell.second, value, device_, cellWidth - 2 * pad, 3));
    // Each row as tall as its tallest value, and at least one line's cell.
    std::vector<double> rowTop{0};
    // Collects the top edge of each row, with one more entry for the foot of the last, so that
    // painting finds a row's height as the difference of two neighbours. The last row may have
    // fewer cells than `columns`.
    for (std::size_t first = 0; first < cells.size(); first += std::size_t(columns)) {
        std::size_t lines = 1;
        for (std::size_t i = first; i < std::min(cells.size(), first + std::size_t(columns)); ++i)
            lines = std::max(lines, values[i].size());
        // With a line spacing of 5 mm, one line needs 4.4 + 5 + 1.5 = 10.9 mm and gets the minimum
        // of 11; two lines need 15.9 mm.
        rowTop.push_back(rowTop.back() + std::max(mm(11), captionPart + double(lines) * lineSpacing + pad));
    }
    add(rowTop.back(), [=](QPainter& p, double) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::size_t row = i / std::size_t(columns);
            const QRectF cell(cellWidth * double(i % std::size_t(columns)), rowTop[row], cellWidth,
                              rowTop[row + 1] - rowTop[row]);
            p.setPen(QPen(Qt::black, 0));
            p.drawRect(cell);
            p.setFont(caption);
            p.setPen(QColor(0x50, 0x50, 0x50));
            p.drawText(cell.adjusted(pad, pad / 2, -pad, 0), Qt::AlignLeft | Qt::AlignTop, cells[i].first);
            const QRectF field = cell.adjusted(pad, captionPart, -pad, -pad);
            if (values[i].empty()) {
                p.setPen(QPen(SheetRuleColour, 0, Qt::DotLine));
                p.drawLine(field.bottomLeft(), field.bottomRight());
                continue;
            }
            p.setFont(value);
            p.setPen(Qt::black);
            // Each line is drawn on its own, its box ending higher the more lines follow: of
            // three, the first ends two spacings above the foot.
            const std::size_t n = values[i].size();
            for (std::size_t l = 0; l < n; ++l) // bottom-aligned, the last line on the field's foot
                p.drawText(field.adjusted(0, 0, 0, -double(n - 1 - l) * lineSpacing),
                           Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, values[i][l]);
        }
    });
}

// The text wraps to the width inside the padding of 2 mm a side, and the same padding is added to
// the measured height. The border is centred on the block's edge, so half its stroke lies outside.
void BlockLayout::framed(const QString& text, const QFont& font, const QColor& colour) {
    const double pad = mm(2);
    const double width = width_ - 2 * pad;
    Wrap wrap;
    const double height = wrappedHeight(font, device_, width, text, &wrap) + 2 * pad;
    add(height, [=, w = width_, line = mm(0.4)](QPainter& p, double) {
        p.setPen(QPen(colour, line));
        p.drawRect(QRectF(0, 0, w, height));
        p.setFont(font);
        drawWrapped(p, QRectF(pad, pad, width, height - 2 * pad), text, wrap);
    });
}

void BlockLayout::legend(const std::vector<LegendEntry>& entries, int columns) {
    const QFont font = sheetSansFont(8);
    const QFontMetricsF metrics(font, device_);
    const double line = metrics.lineSpacing() * 1.15, strokeWidth = mm(8), gap = mm(1.5);
    // Rounded up: 7 entries in 3 columns take 3 rows, and entry 4 stands in column 1, row 1, both
    // counted from 0. Without entries there are no rows, but then the loop that divides by `rows`
    // does not run.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const double columnWidth = width_ / columns;
    const double scale = mm(0.3); // the pens are in screen pixels
    add(line * rows + mm(1), [=](QPainter& p, double) {
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            const double x = columnWidth * (i / rows), y = line * (i % rows);
            QPen pen = entries[std::size_t(i)].pen;
            // A pen 2 pixels wide on the screen becomes a stroke of 0.6 mm here.
            pen.setWidthF(pen.widthF() * scale);
            p.setPen(pen);
            p.drawLine(QPointF(x, y + line / 2), QPointF(x + strokeWidth, y + line / 2));
            p.setPen(Qt::black);
            p.setFont(font);
            p.drawText(QRectF(x + strokeWidth + gap, y, columnWidth - strokeWidth - 2 * gap, line),
                       Qt::AlignLeft | Qt::AlignVCenter, entries[std::size_t(i)].name);
        }
    });
}

// The height is taken when painting, not stored in the function, so that setHeight has its effect.
// The index stays valid because blocks are only ever appended.
std::size_t BlockLayout::picture(double height, std::function<void(QPainter&, const QRectF&)> draw) {
    add(height, [draw = std::move(draw), w = width_](QPainter& p, double h) { draw(p, QRectF(0, 0, w, h)); });
    return blocks_.size() - 1;
}

} // namespace tavrin::ui
