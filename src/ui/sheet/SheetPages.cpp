// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetPages.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "SheetFonts.h"

namespace tavrin::ui {

// Distributes blocks over pages in their given order, then paints those pages and their footer
// line. Pages hold pointers into the block vector, so it must outlive them and must not be resized
// in between. Painting stacks the blocks by the same heights that pagination added up, so a height
// changed after paginate calls for a new pagination.
Pages paginate(const std::vector<Block>& blocks, double pageHeight) {
    // Starting with one page means that an empty block list still gives a page.
    Pages pages(1);
    double used = 0;
    for (const Block& block : blocks) {
        // With a height of 100 and 70 used, a block of 30 still fits and one of 40 starts a new
        // page. The test for used > 0 lets a block taller than the page go onto a fresh one
        // without leaving a blank page before it.
        if (used > 0 && used + block.height > pageHeight) {
            Page carried;
            // Blocks marked keepWithNext at the foot of the page move along with the block they
            // introduce. They are taken from the back and inserted at the front, which preserves
            // their order.
            while (!pages.back().empty() && pages.back().back()->keepWithNext) {
                carried.insert(carried.begin(), pages.back().back());
                pages.back().pop_back();
            }
            pages.emplace_back();
            used = 0;
            for (const Block* b : carried) {
                pages.back().push_back(b);
                used += b->height;
            }
        }
        pages.back().push_back(&block);
        used += block.height;
    }
    return pages;
}

// Adds up the same heights that paginate compares with the page height; an empty page gives 0.
double filled(const Page& page) {
    double height = 0;
    for (const Block* block : page) height += block->height;
    return height;
}

void paintPages(QPainter& painter, QPagedPaintDevice& device, const Pages& pages, const PageFrame& frame,
                const FooterPainter& footer, bool continuing) {
    for (std::size_t n = 0; n < pages.size(); ++n) {
        // A painter that has just begun is already on the first page, so only later pages, or a
        // part that follows another on the same painter, ask for a new one.
        if (n > 0 || continuing) device.newPage();
        double y = 0;
        for (const Block* block : pages[n]) {
            // Saving and restoring confines the shift, and any pen or font the block sets, to that
            // block.
            painter.save();
            painter.translate(0, y);
            block->paint(painter, block->height);
            painter.restore();
            y += block->height;
        }
        // The index starts from 0 in each call, so a footer numbered through several parts has to
        // keep its own count.
        if (footer) footer(painter, frame, n);
    }
}

void paintFooterLine(QPainter& painter, const PageFrame& frame, const QString& left, const QString& centre,
                     const QString& right) {
    const QFont font = sheetSansFont(8);
    // Measured for the painter's device, since a font in points has another pixel width at another
    // resolution.
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.setPen(QPen(SheetRuleColour, 0));
    const QRectF area = frame.footerArea();
    painter.drawLine(area.topLeft(), area.topRight());
    painter.setPen(Qt::black);
    // The right text whole (within half the line) and the left one as far as room is left; the
    // centre one at the line's centre where it fits between them, else moved or elided to fit.
    const double width = area.width(), gap = metrics.averageCharWidth() * 2;
    // Eliding in the middle keeps the end of the text, where the package footer has its page
    // number.
    const QString shownRight = metrics.elidedText(right, Qt::ElideMiddle, width / 2);
    const double rightWidth = metrics.horizontalAdvance(shownRight);
    // The left text leaves room for the centre one, or for a quarter of the line.
    const double centreWanted = metrics.horizontalAdvance(centre);
    // With width 1000, gap 10, right 300 and centre 200 the left may take 470. With right 500 and
    // centre 300 only 170 would remain, so it gets the quarter, 250, and the centre is cut to the
    // 230 left over.
    const QString shownLeft =
        metrics.elidedText(left, Qt::ElideRight, std::max(width / 4, width - rightWidth - centreWanted - 3 * gap));
    // An empty left text counts as minus one gap, which cancels the gap after it and lets the
    // centre text start at the very edge.
    const double leftWidth = shownLeft.isEmpty() ? -gap : metrics.horizontalAdvance(shownLeft);
    const double room = width - rightWidth - leftWidth - 2 * gap;
    const QString shownCentre = metrics.elidedText(centre, Qt::ElideRight, room);
    const double centreWidth = metrics.horizontalAdvance(shownCentre);
    // With width 1000, gap 10, left 400, right 300 and centre 200, true centring would start at
    // 400; the left text moves it to 410, and the right one would stop it at 490.
    const double centreLeft =
        std::clamp((width - centreWidth) / 2, leftWidth + gap, width - rightWidth - gap - centreWidth);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom, shownLeft);
    if (room > 0 && !shownCentre.isEmpty())
        painter.drawText(QRectF(area.left() + centreLeft, area.top(), centreWidth + gap, area.height()),
                         Qt::AlignLeft | Qt::AlignBottom, shownCentre);
    painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, shownRight);
}

} // namespace tavrin::ui
