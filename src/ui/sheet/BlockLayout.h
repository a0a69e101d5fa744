// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's layout engine: a page's content as a column of blocks, each measured once when it
// is added (on the paint device's resolution, for a column of the given width) and painted
// later at any place a page gives it. A block is never split over pages.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QFont>
#include <QString>

#include "LegendEntry.h"

class QPainter;
class QPaintDevice;
class QRectF;

namespace tavrin::ui {

// One piece of a page: its height in device pixels and how to paint it with its top left
// corner at the painter's origin, given the height it has on the page (a picture's height may
// be changed after it was added; see BlockLayout::setHeight).
struct Block {
    double height = 0;
    std::function<void(QPainter&, double height)> paint;
    bool keepWithNext = false; // a heading stays on the page of what follows it
};

// The most characters of one text that a block shows: a longer text is cut there and ends in
// ShownTextMark, so that a block's measuring and painting take time linear in what it shows.
inline constexpr qsizetype ShownTextLimit = 300;
inline const QString ShownTextMark = QStringLiteral("\u2026");
QString shownText(const QString& text);
QString shownLatin1(const std::string& text); // the same for Latin-1 bytes, converting only what is shown

class BlockLayout {
public:
    BlockLayout(QPaintDevice* device, double width);

    double mm(double millimetres) const { return millimetres * mm_; }
    double width() const { return width_; }

    void space(double millimetres);
    // A paragraph, wrapped at word boundaries to the column's width less `indent` (as the table
    // and framed paragraphs, anywhere in a word longer than a line).
    void paragraph(const QString& text, const QFont& font, const QColor& colour = Qt::black, double indent = 0);
    // A section's heading with a rule under it, kept with what follows.
    void heading(const QString& text);
    // A heading within a section, kept with what follows.
    void subheading(const QString& text);
    // A table, one block a row; `fractions` are the columns' shares of the width. The first row
    // is the header, in bold. A cell's word too long for its column is broken anywhere.
    void table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& fractions);
    // One row of a table, a block of its own: each cell wrapped to its column (`fractions` of the
    // width, one a cell) in `font` and `colour`, on a background of `shade` when it is valid.
    void tableRow(const std::vector<QString>& cells, const std::vector<double>& fractions, const QFont& font,
                  const QColor& colour = Qt::black, const QColor& shade = QColor());
    // Lines of fixed-pitch text, kept together on one page, each elided to the width; the lines
    // in `red` in red.
    void monoLines(const std::vector<QString>& lines, const std::vector<bool>& red);
    // A ruled grid of captioned cells, `columns` a row; a value wraps to at most three lines
    // (the rest elided); an empty value is left as a line to write on.
    void titleBlock(const std::vector<std::pair<QString, QString>>& cells, int columns);
    // A framed paragraph, the border and text in `colour`.
    void framed(const QString& text, const QFont& font, const QColor& colour);
    // A chart's legend: a stroke of each pen and its name, in columns, filled down each column.
    void legend(const std::vector<LegendEntry>& entries, int columns);
    // A vector picture across the column; returns the block's index, for setHeight.
    std::size_t picture(double height, std::function<void(QPainter&, const QRectF&)> draw);

    // Changes the height of block `index` (a picture) without measuring anything again.
    void setHeight(std::size_t index, double height) { blocks_[index].height = height; }
    const std::vector<Block>& blocks() const { return blocks_; }

private:
    void add(double height, std::function<void(QPainter&, double)> paint) {
        blocks_.push_back({height, std::move(paint)});
    }
    QPaintDevice* device_;
    double width_;
    double mm_;
    std::vector<Block> blocks_;
};

} // namespace tavrin::ui
