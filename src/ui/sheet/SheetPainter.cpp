// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetPainter.h"

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <QChart>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgRenderer>

#include "SpanCharts.h"
#include "data/VarConst.h"

namespace tavrin::ui {

namespace {

const QString SketchResource = QStringLiteral(":/sketch.svg");
const QColor OverStressColour(0xc0, 0x00, 0x00);
const QColor RuleColour(0xa0, 0xa0, 0xa0);

QFont sansFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont monoFont(double points) {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

// One piece of the sheet that is not split over pages: its height in device pixels and how to
// paint it with its top left corner at the painter's origin.
struct Block {
    double height = 0;
    std::function<void(QPainter&)> paint;
    bool keepWithNext = false; // a heading stays on the page of what follows it
};

// Builds the blocks of the sheet for a page of the given width, on the printer's resolution.
class SheetLayout {
public:
    SheetLayout(QPaintDevice* device, double width)
        : device_(device), width_(width), mm_(device->logicalDpiY() / 25.4) {}

    double mm(double millimetres) const { return millimetres * mm_; }

    void space(double millimetres) {
        blocks_.push_back({mm(millimetres), [](QPainter&) {}});
    }

    // A paragraph, wrapped at word boundaries to the page width.
    void paragraph(const QString& text, const QFont& font, const QColor& colour = Qt::black, double indent = 0) {
        const QFontMetricsF metrics(font, device_);
        const double width = width_ - indent;
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
        blocks_.push_back({bounds.height(), [=](QPainter& p) {
                               p.setFont(font);
                               p.setPen(colour);
                               p.drawText(QRectF(indent, 0, width, bounds.height()), Qt::TextWordWrap, text);
                           }});
    }

    void heading(const QString& text) {
        space(4);
        paragraph(text, sansFont(12, true));
        const double rule = mm(1.5);
        blocks_.push_back({rule, [w = width_, rule](QPainter& p) {
                               p.setPen(QPen(RuleColour, 0));
                               p.drawLine(QPointF(0, rule / 3), QPointF(w, rule / 3));
                           }});
        for (std::size_t i = blocks_.size() - 3; i < blocks_.size(); ++i) blocks_[i].keepWithNext = true;
    }

    // A heading within a section, kept with what follows.
    void subheading(const QString& text) {
        paragraph(text, sansFont(10, true));
        blocks_.back().keepWithNext = true;
        space(1);
        blocks_.back().keepWithNext = true;
    }

    // A table; `fractions` are the columns' shares of the page width. The first row is the
    // header, in bold.
    void table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& fractions) {
        const QFont font = sansFont(9), bold = sansFont(9, true);
        const double pad = mm(1);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QFont& f = r == 0 ? bold : font;
            const QFontMetricsF metrics(f, device_);
            double height = 0;
            std::vector<double> widths;
            for (const double fraction : fractions) widths.push_back(fraction * width_);
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                height = std::max(
                    height, metrics.boundingRect(QRectF(0, 0, widths[c] - 2 * pad, 1e9), Qt::TextWordWrap, rows[r][c])
                                .height());
            height += 2 * pad;
            blocks_.push_back({height, [=, row = rows[r], w = width_](QPainter& p) {
                                   p.setFont(f);
                                   p.setPen(Qt::black);
                                   double x = 0;
                                   for (std::size_t c = 0; c < row.size(); ++c) {
                                       p.drawText(QRectF(x + pad, pad, widths[c] - 2 * pad, height - 2 * pad),
                                                  Qt::TextWordWrap, row[c]);
                                       x += widths[c];
                                   }
                                   p.setPen(QPen(RuleColour, 0));
                                   p.drawLine(QPointF(0, height), QPointF(w, height));
                               }});
        }
    }

    // Lines of fixed-pitch text, kept together on one page; the lines in `red` in red.
    void monoLines(const std::vector<QString>& lines, const std::vector<bool>& red) {
        const QFont font = monoFont(9);
        const QFontMetricsF metrics(font, device_);
        const double line = metrics.lineSpacing();
        blocks_.push_back({line * static_cast<double>(lines.size()), [=](QPainter& p) {
                               p.setFont(font);
                               for (std::size_t i = 0; i < lines.size(); ++i) {
                                   p.setPen(red[i] ? OverStressColour : Qt::black);
                                   p.drawText(QPointF(0, line * static_cast<double>(i) + metrics.ascent()), lines[i]);
                               }
                           }});
    }

    // The title block: a ruled grid of captioned cells, `columns` a row; an empty value is left
    // as a line to write on.
    void titleBlock(const std::vector<std::pair<QString, QString>>& cells, int columns) {
        const QFont caption = sansFont(7), value = sansFont(10);
        const double cellHeight = mm(11), pad = mm(1.5);
        const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
        const double cellWidth = width_ / columns;
        blocks_.push_back({cellHeight * rows, [=](QPainter& p) {
                               for (std::size_t i = 0; i < cells.size(); ++i) {
                                   const QRectF cell(cellWidth * double(i % columns), cellHeight * double(i / columns),
                                                     cellWidth, cellHeight);
                                   p.setPen(QPen(Qt::black, 0));
                                   p.drawRect(cell);
                                   p.setFont(caption);
                                   p.setPen(QColor(0x50, 0x50, 0x50));
                                   p.drawText(cell.adjusted(pad, pad / 2, -pad, 0), Qt::AlignLeft | Qt::AlignTop,
                                              cells[i].first);
                                   const QRectF field = cell.adjusted(pad, cellHeight * 0.4, -pad, -pad);
                                   if (cells[i].second.isEmpty()) {
                                       p.setPen(QPen(RuleColour, 0, Qt::DotLine));
                                       p.drawLine(field.bottomLeft(), field.bottomRight());
                                   } else {
                                       p.setFont(value);
                                       p.setPen(Qt::black);
                                       p.drawText(field, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                                                  QFontMetricsF(value, p.device())
                                                      .elidedText(cells[i].second, Qt::ElideRight, field.width()));
                                   }
                               }
                           }});
    }

    // A framed paragraph, the border and text in `colour`.
    void framed(const QString& text, const QFont& font, const QColor& colour) {
        const double pad = mm(2);
        const QFontMetricsF metrics(font, device_);
        const double width = width_ - 2 * pad;
        const double height = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height() + 2 * pad;
        blocks_.push_back({height, [=, w = width_, line = mm(0.4)](QPainter& p) {
                               p.setPen(QPen(colour, line));
                               p.drawRect(QRectF(0, 0, w, height));
                               p.setFont(font);
                               p.drawText(QRectF(pad, pad, width, height - 2 * pad), Qt::TextWordWrap, text);
                           }});
    }

    // A chart's legend: a stroke of each pen and its name, in columns, filled down each column.
    void legend(const std::vector<LegendEntry>& entries, int columns) {
        const QFont font = sansFont(8);
        const QFontMetricsF metrics(font, device_);
        const double line = metrics.lineSpacing() * 1.15, strokeWidth = mm(8), gap = mm(1.5);
        const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
        const double columnWidth = width_ / columns;
        const double scale = mm(0.3); // the pens are in screen pixels
        blocks_.push_back({line * rows + mm(1), [=](QPainter& p) {
                               p.setRenderHint(QPainter::Antialiasing);
                               for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
                                   const double x = columnWidth * (i / rows), y = line * (i % rows);
                                   QPen pen = entries[std::size_t(i)].pen;
                                   pen.setWidthF(pen.widthF() * scale);
                                   p.setPen(pen);
                                   p.drawLine(QPointF(x, y + line / 2), QPointF(x + strokeWidth, y + line / 2));
                                   p.setPen(Qt::black);
                                   p.setFont(font);
                                   p.drawText(
                                       QRectF(x + strokeWidth + gap, y, columnWidth - strokeWidth - 2 * gap, line),
                                       Qt::AlignLeft | Qt::AlignVCenter, entries[std::size_t(i)].name);
                               }
                           }});
    }

    // A vector picture of the given height, centred across the page.
    void picture(double height, std::function<void(QPainter&, const QRectF&)> draw) {
        blocks_.push_back({height, [=, w = width_](QPainter& p) { draw(p, QRectF(0, 0, w, height)); }});
    }

    std::vector<Block>& blocks() { return blocks_; }

private:
    QPaintDevice* device_;
    double width_;
    double mm_;
    std::vector<Block> blocks_;
};

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void drawSketch(QPainter& p, const QRectF& area) {
    QSvgRenderer renderer(SketchResource);
    if (!renderer.isValid()) {
        p.setPen(Qt::black);
        p.drawText(area, Qt::AlignCenter, QCoreApplication::translate("Sheet", "(sketch not available)"));
        return;
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, area);
    p.restore();
}

// A chart drawn as vectors: laid out at a screen size, then scaled into `area`.
void drawChart(QPainter& p, const QRectF& area, QChart* chart) {
    QGraphicsScene scene; // owns the chart
    scene.addItem(chart);
    const QSizeF layoutSize(760, 760 * area.height() / area.width());
    chart->resize(layoutSize);
    chart->setBackgroundRoundness(0);
    chart->setTitle({}); // the sheet gives each chart a heading of its own
    // Qt Charts lays out and maps some series (an area's lower line) in posted events.
    QCoreApplication::sendPostedEvents();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    scene.render(&p, area, QRectF(QPointF(0, 0), layoutSize));
    p.restore();
}

// The figure a report line ends with, after its "= ".
QString reportFigure(const CalculationSnapshot& snap, std::size_t line) {
    if (line >= snap.reportLines.size()) return {};
    const QString text = latin1(snap.reportLines[line]);
    return text.mid(text.lastIndexOf(QStringLiteral("= ")) + 2).trimmed();
}

constexpr std::size_t StressLine = 8, RatioLine = 9; // the report's bending stress and stress ratio

// The verdict in words and figures: the stress ratio, within or over the allowable stress, and
// the minimum length that keeps the bending stress within it.
QString verdictText(const CalculationSnapshot& snap) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("Sheet", text); };
    QString verdict = snap.overStress ? tr("OVER-STRESS: stress ratio %1 %, the bending stress of %2 MPa reaches or "
                                           "exceeds the allowable stress of %3 MPa.")
                                      : tr("Within the allowable stress: stress ratio %1 %, a bending stress of %2 MPa "
                                           "against the allowable stress of %3 MPa.");
    verdict = verdict.arg(reportFigure(snap, RatioLine), reportFigure(snap, StressLine),
                          latin1(snap.entries.AllowableStress));
    const auto& minimum = snap.span.series().minimumLength;
    verdict += QLatin1Char('\n');
    if (!minimum) // its formula failed: a modulus or an allowable stress of zero or below
        verdict += tr("The minimum length for the allowable stress cannot be computed from these entries.");
    else if (*minimum > 0)
        verdict += tr("Minimum length for the allowable stress: %1 m (pipe length %2 m).")
                       .arg(decimalText(static_cast<double>(*minimum), snap.decimalSeparator),
                            latin1(snap.entries.PipeLength));
    else
        verdict += tr("No minimum length for the allowable stress (no deflection).");
    return verdict;
}

// The heights of the two charts, in mm.
struct ChartHeights {
    double ratio;
    double force;
};

void buildSheet(SheetLayout& s, const CalculationSnapshot& snap, const SheetDetails& details, ChartHeights charts) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("Sheet", text); };
    s.paragraph(tr("Tavrin \u2014 Calculation Sheet"), sansFont(18, true));
    s.paragraph(
        tr("Cantilever pipe check: a straight pipe fixed at one end, with an imposed deflection at the free end"),
        sansFont(10));
    s.space(3);
    s.titleBlock({{tr("Project"), details.project},
                  {tr("Calculation / line no."), details.calculation},
                  {tr("Revision"), details.revision},
                  {tr("Prepared by"), details.preparedBy},
                  {tr("Checked by"), details.checkedBy},
                  {tr("Date"), details.date}},
                 3);
    s.space(3);
    s.framed(verdictText(snap), sansFont(10.5, true), snap.overStress ? OverStressColour : QColor(Qt::black));
    s.space(3);
    s.table({{tr("Item"), tr("Value")},
             {tr("Calculated"), QLocale::c().toString(snap.calculatedAt, QStringLiteral("yyyy-MM-dd HH:mm:ss t"))},
             {tr("Program"), tr("Tavrin %1").arg(QString::fromStdString(ProgramVersion))},
             {tr("Working folder"), snap.workingFolder},
             {tr("Pipe catalogue"), QString::fromStdString(PipeDataFileName)},
             {tr("Grade file"), QString::fromStdString(AlloyDataFileName)}},
            {0.25, 0.75});

    s.heading(tr("Entries"));
    std::vector<std::vector<QString>> entries{{tr("Entry"), tr("As typed"), tr("Unit"), tr("Meaning")}};
    for (const Entry& entry : Entries) {
        QString meaning = QString::fromUtf8(entry.meaning.data(), static_cast<qsizetype>(entry.meaning.size()));
        if (entry.field == &EntryTexts::Grade && !snap.gradeEnabled) meaning += tr(" (not used for carbon steel)");
        entries.push_back({QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size())),
                           latin1(snap.entries.*entry.field),
                           entry.unit.empty()
                               ? QStringLiteral("-")
                               : QString::fromUtf8(entry.unit.data(), static_cast<qsizetype>(entry.unit.size())),
                           meaning});
    }
    s.table(entries, {0.24, 0.22, 0.08, 0.46});

    s.heading(tr("Sketch"));
    s.picture(s.mm(48), drawSketch);

    s.heading(tr("Report"));
    std::vector<QString> lines;
    std::vector<bool> red;
    for (std::size_t i = 0; i < snap.reportLines.size(); ++i) {
        lines.push_back(latin1(snap.reportLines[i]));
        red.push_back(snap.overStress && (i == 8 || i == 9));
    }
    s.monoLines(lines, red);
    s.space(2);
    if (snap.overStress)
        s.paragraph(
            tr("OVER-STRESS: the bending stress reaches or exceeds the allowable stress, a stress ratio of 100 % "
               "or more (the bending stress and stress ratio of the report, in red)."),
            sansFont(10, true), OverStressColour);
    else
        s.paragraph(tr("Within the allowable stress: the stress ratio is below 100 %."), sansFont(10, true));

    s.heading(tr("Span chart"));
    const SpanSeries& span = snap.span.series();
    if (span.stressRatio.empty()) {
        s.paragraph(tr("No span chart for this calculation."), sansFont(9));
    } else {
        QString about = tr("Stress ratio against length for an imposed tip deflection (the same for every wall: "
                           "\u03c3 = 3 E \u03b4 OD / (2 L\u00b2)); ");
        about += span.minimumLength && *span.minimumLength > 0
                     ? tr("minimum length %1 m.")
                           .arg(decimalText(static_cast<double>(*span.minimumLength), snap.decimalSeparator))
                     : tr("no minimum length.");
        s.paragraph(about, sansFont(9));
        const char separator = snap.decimalSeparator;
        s.subheading(stressRatioTitle(span));
        s.picture(s.mm(charts.ratio), [&span, separator](QPainter& p, const QRectF& area) {
            drawChart(p, area, stressRatioChart(span, separator));
        });
        s.space(3);
        s.subheading(tipForceTitle(span));
        s.picture(s.mm(charts.force), [&span, separator](QPainter& p, const QRectF& area) {
            drawChart(p, area, tipForceChart(span, separator));
        });
        s.legend(tipForceLegend(span, separator), 4);
        if (!span.wallsError.empty()) s.paragraph(tr("No tip forces: %1").arg(latin1(span.wallsError)), sansFont(9));
        for (const WallSpan& wall : span.walls)
            if (!wall.error.empty())
                s.paragraph(tr("Wall %1 not drawn: %2").arg(latin1(wall.wall), latin1(wall.error)), sansFont(9));
    }

    s.heading(tr("Worked calculation"));
    s.paragraph(tr("Every conversion and formula in the order the calculation ran them: quantity [unit] and meaning, "
                   "the formula, the formula with the numbers (six significant digits) and the result."),
                sansFont(9));
    s.space(1);
    for (const std::string& step : snap.workedSteps) {
        s.paragraph(QString::fromUtf8(step.data(), static_cast<qsizetype>(step.size())), monoFont(8), Qt::black);
        s.space(0.8);
    }
}

} // namespace

QPageSize::PageSizeId sheetPageSize() {
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

namespace {

using Pages = std::vector<std::vector<const Block*>>;

// Each block on the page where it fits, a heading moved on with the block after it; a block
// taller than a page gets one of its own.
Pages paginate(const std::vector<Block>& blocks, double pageHeight) {
    Pages pages(1);
    double used = 0;
    for (const Block& block : blocks) {
        if (used > 0 && used + block.height > pageHeight) {
            std::vector<const Block*> carried;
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

double filled(const std::vector<const Block*>& page) {
    double height = 0;
    for (const Block* block : page) height += block->height;
    return height;
}

// The case in a few words, for the footer of every page: size, wall, material, length.
QString caseText(const CalculationSnapshot& snap) {
    QString material = latin1(snap.entries.Material);
    if (snap.gradeEnabled) material += QLatin1Char(' ') + latin1(snap.entries.Grade);
    return QCoreApplication::translate("Sheet", "%1\" %2, %3, length %4 m")
        .arg(latin1(snap.entries.NominalSize), latin1(snap.entries.WallDesignation), material,
             latin1(snap.entries.PipeLength));
}

} // namespace

bool paintSheet(const CalculationSnapshot& snapshot, const SheetDetails& details, QPagedPaintDevice& printer,
                bool keepPageSize) {
    if (!keepPageSize) printer.setPageSize(QPageSize(sheetPageSize()));
    printer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    const QString title = QCoreApplication::translate("Sheet", "Calculation sheet");
    const QString creator = QStringLiteral("Tavrin %1").arg(QString::fromStdString(ProgramVersion));
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&printer)) {
        pdf->setTitle(title);
        pdf->setCreator(creator);
    } else if (auto* system = dynamic_cast<QPrinter*>(&printer)) {
        system->setDocName(title);
        system->setCreator(creator);
    }

    const QRectF page = printer.pageLayout().paintRectPixels(printer.logicalDpiX()).toRectF();
    const double footer = SheetLayout(&printer, page.width()).mm(10);
    const double body = page.height() - footer;

    // The charts' heights are chosen for the flow of the pages: no page but the last left a
    // quarter empty, then as few pages as may be, then a last page at least a third full, then
    // the heights nearest the usual one. (The report and the charts are not split over pages,
    // so the heights decide where the pages break.)
    constexpr double UsualChartMm = 95;
    std::unique_ptr<SheetLayout> layout;
    Pages pages;
    std::tuple<bool, std::size_t, bool, double> best;
    for (double ratioMm = 60; ratioMm <= 110; ratioMm += 10)
        for (double forceMm = 60; forceMm <= 160; forceMm += 10) {
            auto candidate = std::make_unique<SheetLayout>(&printer, page.width());
            buildSheet(*candidate, snapshot, details, {ratioMm, forceMm});
            Pages candidatePages = paginate(candidate->blocks(), body);
            bool middleFull = true;
            for (std::size_t n = 0; n + 1 < candidatePages.size(); ++n)
                middleFull = middleFull && filled(candidatePages[n]) >= 0.75 * body;
            const auto score =
                std::make_tuple(!middleFull, candidatePages.size(), filled(candidatePages.back()) < body / 3,
                                std::fabs(ratioMm - UsualChartMm) + std::fabs(forceMm - UsualChartMm));
            if (!layout || score < best) {
                best = score;
                layout = std::move(candidate);
                pages = std::move(candidatePages);
            }
        }

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QFont footerFont = sansFont(8);
    const QString footerCase = caseText(snapshot);
    const QString footerProgram =
        QStringLiteral("Tavrin %1 \u2014 %2")
            .arg(QString::fromStdString(ProgramVersion),
                 QLocale::c().toString(snapshot.calculatedAt, QStringLiteral("yyyy-MM-dd HH:mm")));
    for (std::size_t n = 0; n < pages.size(); ++n) {
        if (n > 0) printer.newPage();
        double y = 0;
        for (const Block* block : pages[n]) {
            painter.save();
            painter.translate(0, y);
            block->paint(painter);
            painter.restore();
            y += block->height;
        }
        painter.setFont(footerFont);
        painter.setPen(QPen(RuleColour, 0));
        painter.drawLine(QPointF(0, page.height() - footer / 2), QPointF(page.width(), page.height() - footer / 2));
        painter.setPen(Qt::black);
        const QRectF footerArea(0, page.height() - footer / 2, page.width(), footer / 2);
        painter.drawText(footerArea, Qt::AlignLeft | Qt::AlignBottom, footerCase);
        painter.drawText(footerArea, Qt::AlignHCenter | Qt::AlignBottom, footerProgram);
        painter.drawText(footerArea, Qt::AlignRight | Qt::AlignBottom,
                         QCoreApplication::translate("Sheet", "Page %1 of %2").arg(n + 1).arg(pages.size()));
    }
    return painter.end();
}

} // namespace tavrin::ui
