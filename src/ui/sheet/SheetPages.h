// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Blocks put on pages, and pages painted onto a paged device (a printer or a PDF writer), each
// with a footer that the caller paints: a document of several sheets paints them one after the
// other with one painter and numbers its pages across all of them.

#include <functional>
#include <vector>

#include <QRectF>
#include <QString>

#include "BlockLayout.h"

class QPagedPaintDevice;
class QPainter;

namespace tavrin::ui {

using Page = std::vector<const Block*>;
using Pages = std::vector<Page>;

// Each block on the page where it fits, a heading moved on with the block after it; a block
// taller than a page gets one of its own. The pages point into `blocks`.
Pages paginate(const std::vector<Block>& blocks, double pageHeight);

// The height the blocks of `page` fill.
double filled(const Page& page);

// A page's frame in device pixels: the printable area, and the part at its foot that the
// footer takes (the blocks fill the rest).
struct PageFrame {
    QRectF page;
    double footerHeight = 0;
    double bodyHeight() const { return page.height() - footerHeight; }
    QRectF footerArea() const { return {0, page.height() - footerHeight / 2, page.width(), footerHeight / 2}; }
};

// Paints a footer on the page of index `page` (0 for the first page that paintPages paints).
using FooterPainter = std::function<void(QPainter& painter, const PageFrame& frame, std::size_t page)>;

// Paints `pages` with the painter that is active on `device`, each after a new page but the
// first when `continuing` is false (the painter's first page is already there), then its footer.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const Pages& pages, const PageFrame& frame,
                const FooterPainter& footer, bool continuing = false);

// The sheet's footer: a rule, then three texts on one line, at the left, the centre and the
// right; the left and centre ones are elided to leave the right one whole.
void paintFooterLine(QPainter& painter, const PageFrame& frame, const QString& left, const QString& centre,
                     const QString& right);

} // namespace tavrin::ui
