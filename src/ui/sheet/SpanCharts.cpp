// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpanCharts.h"

#include <algorithm>
#include <cmath>

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include "calculation/Verdict.h"

namespace tavrin::ui {

namespace {

const QColor RatioColour(0x1f, 0x4e, 0x9a);
const QColor AllowableColour(0xc0, 0x00, 0x00);
const QColor OverStressLegend(0xf2, 0xcc, 0xcc); // the fill over white
const QColor EnteredColour(0x20, 0x20, 0x20);
const QColor MinimumColour(0x00, 0x7a, 0x33);

// The colour of the wall curve at `index`: hues a golden angle apart, so that neighbours differ
// by more than a third of the colour circle and no two curves of a size share a colour; the
// lightness alternates too. Solid lines only: dashed curves scaled onto a page are drawn
// unreliably by some PDF viewers.
QColor wallColour(std::size_t index) {
    const double hue = std::fmod(0.6 + static_cast<double>(index) * 0.381966, 1.0);
    return QColor::fromHsvF(static_cast<float>(hue), 0.85f, index % 2 == 0 ? 0.70f : 0.50f);
}

// A wall text that is a thickness (digits and a decimal separator) rather than a name.
bool isThickness(const std::string& wall) {
    return !wall.empty() &&
           std::all_of(wall.begin(), wall.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
}

// The smallest of 1, 2, 2.5, 5 times a power of ten that is at least `value` (> 0).
double niceCeiling(double value) {
    if (!(value > 0) || !std::isfinite(value)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (step * power >= value * (1 - 1e-12)) return step * power;
    return 10 * power;
}

double longestLength(const SpanSeries& span) {
    return span.stressRatio.empty() ? 1.0 : static_cast<double>(span.stressRatio.back().length);
}

// The value of the point whose length is nearest `length`.
double valueNear(const std::vector<SpanPoint>& points, double length) {
    const auto nearest =
        std::min_element(points.begin(), points.end(), [length](const SpanPoint& a, const SpanPoint& b) {
            return std::fabs(static_cast<double>(a.length) - length) <
                   std::fabs(static_cast<double>(b.length) - length);
        });
    return nearest == points.end() ? 0 : static_cast<double>(nearest->value);
}

QLineSeries* curve(const std::vector<SpanPoint>& points, const QString& name) {
    auto* series = new QLineSeries;
    series->setName(name);
    for (const SpanPoint& p : points) series->append(static_cast<double>(p.length), static_cast<double>(p.value));
    return series;
}

QLineSeries* straightLine(QPointF from, QPointF to, const QString& name, const QColor& colour, Qt::PenStyle style) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->append(from);
    series->append(to);
    QPen pen(colour, 1.5, style);
    series->setPen(pen);
    return series;
}

// A chart with its axes, numbers written with `separator`.
QChart* emptyChart(const QString& title, const QString& xTitle, const QString& yTitle, double xMax, double yMin,
                   double yMax, char separator) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setLocalizeNumbers(true);
    QLocale locale =
        QLocale::system().decimalPoint() == QChar(QLatin1Char(separator)) ? QLocale::system() : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    auto* x = new QValueAxis;
    x->setTitleText(xTitle);
    x->setRange(0, xMax);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(niceCeiling(xMax / 10));
    x->setLabelFormat(xMax < 0.1 ? QStringLiteral("%.3f") : QStringLiteral("%.2f"));
    auto* y = new QValueAxis;
    y->setTitleText(yTitle);
    y->setRange(yMin, yMax);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(niceCeiling((yMax - yMin) / 10));
    y->setLabelFormat(yMax - yMin < 10 ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return chart;
}

// The number of steps an axis of `length` pixels has room for, each label taking `labelLength`
// and as much again between labels; ten at most, one at least.
int stepsThatFit(double length, double labelLength) {
    return std::clamp(static_cast<int>(length / (2 * labelLength)), 1, 10);
}

} // namespace

void fitTicksToPlot(QChart* chart) {
    const QRectF plot = chart->plotArea();
    if (plot.isEmpty()) return;
    for (QAbstractAxis* axis : chart->axes()) {
        auto* values = qobject_cast<QValueAxis*>(axis);
        if (!values || values->tickType() != QValueAxis::TicksDynamic) continue;
        const QFontMetricsF metrics(values->labelsFont());
        const double range = values->max() - values->min();
        double labelLength = metrics.height();
        if (axis->orientation() == Qt::Horizontal) {
            const QByteArray format = values->labelFormat().toLatin1();
            labelLength = std::max(metrics.horizontalAdvance(QString::asprintf(format.constData(), values->max())),
                                   metrics.horizontalAdvance(QString::asprintf(format.constData(), values->min())));
        }
        const double length = axis->orientation() == Qt::Horizontal ? plot.width() : plot.height();
        double interval = niceCeiling(range / stepsThatFit(length, labelLength));
        // A step the labels' decimals can write ("%.0f" writes 2.5 as "3"): 2.5 becomes 5.
        const qsizetype point = values->labelFormat().indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : values->labelFormat().mid(point + 1, 1).toInt();
        const double scaled = interval * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) > 1e-9 * scaled) interval = niceCeiling(interval * 1.5);
        if (interval != values->tickInterval()) values->setTickInterval(interval);
    }
}

namespace {

void addSeries(QChart* chart, QAbstractSeries* series) {
    chart->addSeries(series);
    series->attachAxis(chart->axes(Qt::Horizontal).first());
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
        if (axis->alignment() == Qt::AlignLeft) series->attachAxis(axis);
}

// A label on a white ground beside the one point of `mark`, above the curves, kept beside it
// when the plot area moves (the chart is resized, or laid out for a page).
void addCallout(QChart* chart, QScatterSeries* mark, const QString& text) {
    auto* ground = new QGraphicsRectItem(chart);
    ground->setPen(QPen(EnteredColour, 0.8));
    ground->setBrush(QColor(255, 255, 255, 230));
    auto* label = new QGraphicsSimpleTextItem(text, ground);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    const QRectF textRect = label->boundingRect();
    ground->setRect(textRect.adjusted(-3, -1, 3, 1));
    ground->setZValue(100);
    const auto place = [chart, mark, ground] {
        if (mark->count() == 0) return;
        const QPointF at = chart->mapToPosition(mark->at(0), mark);
        const QRectF box = ground->rect();
        const bool roomRight = at.x() + 10 + box.width() <= chart->plotArea().right();
        ground->setPos(at + QPointF(roomRight ? 10 : -10 - box.width(), -box.height() - 6) - box.topLeft());
    };
    QObject::connect(chart, &QChart::plotAreaChanged, mark, place); // the mark and the label go with the chart
    place();
}

QString unitOf(const std::string& unit) { return QString::fromLatin1(unit); }

// The length axis's title: "Length (m)" or "Length (ft)".
QString lengthAxisTitle(const SpanSeries& span) { return QObject::tr("Length (%1)").arg(unitOf(span.lengthUnit)); }

// The legend name of a marked length.
QString lengthName(const QString& what, Extended length, const SpanSeries& span, const Figures& figures) {
    return QStringLiteral("%1 %2 %3").arg(what, figures(static_cast<double>(length)), unitOf(span.lengthUnit));
}

} // namespace

QString Figures::operator()(double value) const {
    return format ? QString::fromLatin1(format(value, separator)) : QString();
}

Figures figuresOf(const CalculationSnapshot& snapshot) {
    return {snapshot.formatFigure, snapshot.result.decimalSeparator};
}

std::vector<ForceCurve> tipForceCurves(const SpanSeries& span) {
    struct Group {
        std::vector<const WallSpan*> walls;
    };
    std::vector<Group> groups;
    for (const WallSpan& wall : span.walls) {
        if (wall.points.empty()) continue;
        const auto same = std::find_if(groups.begin(), groups.end(), [&wall](const Group& g) {
            const WallSpan& first = *g.walls.front();
            return std::equal(
                wall.points.begin(), wall.points.end(), first.points.begin(), first.points.end(),
                [](const SpanPoint& a, const SpanPoint& b) { return a.length == b.length && a.value == b.value; });
        });
        if (same != groups.end())
            same->walls.push_back(&wall);
        else
            groups.push_back({{&wall}});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.walls.front()->thicknessMm < b.walls.front()->thicknessMm;
    });
    std::vector<ForceCurve> curves;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        QStringList names, thickness;
        bool calculated = false;
        for (const WallSpan* wall : groups[i].walls) {
            const QString text = QString::fromLatin1(wall->wall);
            QStringList& list = isThickness(wall->wall) ? thickness : names;
            if (!list.contains(text)) list << text;
            calculated = calculated || wall->wall == span.wall;
        }
        ForceCurve c;
        c.name = names.isEmpty() ? QObject::tr("%1 mm").arg(thickness.join(QStringLiteral(", ")))
                                 : names.join(QStringLiteral(", "));
        c.wall = groups[i].walls.front();
        c.calculated = calculated;
        c.pen = QPen(wallColour(i), calculated ? 3.5 : 1.8);
        curves.push_back(std::move(c));
    }
    return curves;
}

std::vector<LegendEntry> tipForceLegend(const SpanSeries& span, const Figures& figures) {
    std::vector<LegendEntry> entries;
    for (const ForceCurve& c : tipForceCurves(span)) entries.push_back({c.name, c.pen});
    entries.push_back({lengthName(QObject::tr("entered length"), span.enteredLength, span, figures),
                       QPen(EnteredColour, 1.5, Qt::DashLine)});
    return entries;
}

QString stressRatioTitle(const SpanSeries& span) {
    return QObject::tr("Stress ratio against length, size %1\"").arg(QString::fromLatin1(span.size));
}

QString tipForceTitle(const SpanSeries& span) {
    return QObject::tr("Tip force against length, each wall of size %1\"").arg(QString::fromLatin1(span.size));
}

QChart* stressRatioChart(const SpanSeries& span, const Figures& figures) {
    const double xMax = longestLength(span);
    const double atEntered = valueNear(span.stressRatio, static_cast<double>(span.enteredLength));
    // Room for the entered length's ratio and the 100 % line; the steep part near zero length
    // runs off the top.
    const double top = niceCeiling(std::clamp(std::fabs(atEntered) * 1.3, 150.0, 1000.0));
    const double yMin = atEntered < 0 ? -top : 0;
    const double yMax = atEntered < 0 ? 150 : top;
    QChart* chart = emptyChart(stressRatioTitle(span), lengthAxisTitle(span), QObject::tr("Stress ratio (%)"), xMax,
                               yMin, yMax, figures.separator);

    // The over-stressed bands, from the 100 % line up and, when the ratio is negative (the pipe
    // bent the other way), from the -100 % line down: the plot area's background, a gradient
    // that stretches with it and turns from the bands' colour to white at their lines. A line
    // without points gives them their legend entry.
    const bool bothWays = yMin < -100;
    const double upperEnd = std::clamp((yMax - 100) / (yMax - yMin), 0.0, 1.0);
    const double lowerStart = std::clamp((yMax + 100) / (yMax - yMin), 0.0, 1.0);
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, OverStressLegend);
    background.setColorAt(upperEnd, OverStressLegend);
    background.setColorAt(std::min(1.0, upperEnd + 1e-6), Qt::white);
    if (bothWays) {
        background.setColorAt(std::max(0.0, lowerStart - 1e-6), Qt::white);
        background.setColorAt(lowerStart, OverStressLegend);
        background.setColorAt(1, OverStressLegend);
    } else {
        background.setColorAt(1, Qt::white);
    }
    chart->setPlotAreaBackgroundBrush(background);
    chart->setPlotAreaBackgroundVisible(true);
    auto* legendOnly = new QLineSeries;
    legendOnly->setName(bothWays ? QObject::tr("over-stressed (\u00b1100 % or beyond)")
                                 : QObject::tr("over-stressed (100 % or more)"));
    legendOnly->setPen(QPen(OverStressLegend, 8));
    addSeries(chart, legendOnly);

    addSeries(chart, straightLine({0, 100}, {xMax, 100}, QObject::tr("100 % (allowable stress)"), AllowableColour,
                                  Qt::SolidLine));
    if (bothWays)
        addSeries(chart, straightLine({0, -100}, {xMax, -100}, QObject::tr("-100 % (allowable stress)"),
                                      AllowableColour, Qt::SolidLine));
    QLineSeries* ratio = curve(span.stressRatio, QObject::tr("stress ratio"));
    ratio->setPen(QPen(RatioColour, 2.5));
    addSeries(chart, ratio);
    addSeries(chart, straightLine({static_cast<double>(span.enteredLength), yMin},
                                  {static_cast<double>(span.enteredLength), yMax},
                                  lengthName(QObject::tr("entered length"), span.enteredLength, span, figures),
                                  EnteredColour, Qt::DashLine));
    if (span.minimumLength && *span.minimumLength > 0)
        addSeries(chart, straightLine({static_cast<double>(*span.minimumLength), yMin},
                                      {static_cast<double>(*span.minimumLength), yMax},
                                      lengthName(QObject::tr("minimum length"), *span.minimumLength, span, figures),
                                      MinimumColour, Qt::DashDotLine));
    return chart;
}

QChart* tipForceChart(const SpanSeries& span, const Figures& figures) {
    const double entered = static_cast<double>(span.enteredLength);
    // Lengths up to four times the entered one at most, where the minimum length lies much
    // further out: the curves around the entered length, not a spike at the left.
    const double xMax = entered > 0 ? std::min(longestLength(span), niceCeiling(4 * entered)) : longestLength(span);
    // The y range follows the curves at the entered length: the largest force there at four
    // fifths of the height, so every curve crosses the entered length inside the plot and the
    // walls' forces there spread over the height. (The forces grow with the inverse cube of
    // the length, so the peak at the shortest length would squeeze them into one spike.)
    double largest = 0;
    bool negative = false;
    for (const WallSpan& wall : span.walls) {
        const double f = valueNear(wall.points, entered);
        largest = std::max(largest, std::fabs(f));
        negative = negative || f < 0;
    }
    const double top = niceCeiling(1.25 * largest);
    const double yMin = negative ? -top : 0, yMax = negative ? 0 : top;
    QChart* chart =
        emptyChart(tipForceTitle(span), lengthAxisTitle(span),
                   QObject::tr("Tip force (%1)").arg(unitOf(span.forceUnit)), xMax, yMin, yMax, figures.separator);
    chart->legend()->hide(); // tipForceLegend, beside the chart
    const std::vector<ForceCurve> curves = tipForceCurves(span);
    for (const ForceCurve& c : curves) {
        QLineSeries* series = curve(c.wall->points, c.name);
        series->setPen(c.pen);
        addSeries(chart, series);
    }
    addSeries(chart, straightLine({entered, yMin}, {entered, yMax},
                                  lengthName(QObject::tr("entered length"), span.enteredLength, span, figures),
                                  EnteredColour, Qt::DashLine));
    // The entered wall's curve marked in the plot: a ring where it meets the entered length,
    // labelled with its name.
    for (const ForceCurve& c : curves)
        if (c.calculated) {
            auto* mark = new QScatterSeries;
            mark->setName(enteredWallMarkName(c));
            mark->setMarkerShape(QScatterSeries::MarkerShapeCircle);
            mark->setMarkerSize(11);
            mark->setColor(Qt::transparent);
            mark->setBorderColor(EnteredColour);
            mark->setPen(QPen(EnteredColour, 2));
            mark->append(entered, valueNear(c.wall->points, entered));
            addCallout(chart, mark, c.name);
            addSeries(chart, mark);
        }
    return chart;
}

QString enteredWallMarkName(const ForceCurve& curve) { return QObject::tr("entered wall %1").arg(curve.name); }

QString valuesAtLength(const SpanSeries& span, double length, const Figures& figures, int curve) {
    if (span.stressRatio.empty()) return {};
    const auto nearest = std::min_element(span.stressRatio.begin(), span.stressRatio.end(),
                                          [length](const SpanPoint& a, const SpanPoint& b) {
                                              return std::fabs(static_cast<double>(a.length) - length) <
                                                     std::fabs(static_cast<double>(b.length) - length);
                                          });
    const double at = static_cast<double>(nearest->length);
    QStringList lines;
    lines << QObject::tr("length %1 %2").arg(figures(at), unitOf(span.lengthUnit));
    lines << QObject::tr("stress ratio %1 %").arg(figures(static_cast<double>(nearest->value)));
    if (isOverStress(nearest->value)) lines.last() += QObject::tr(" (over-stress)");
    const std::vector<ForceCurve> curves = tipForceCurves(span);
    const ForceCurve* shown = nullptr;
    if (curve >= 0 && curve < static_cast<int>(curves.size()))
        shown = &curves[static_cast<std::size_t>(curve)];
    else
        for (const ForceCurve& c : curves)
            if (c.calculated) shown = &c;
    if (shown)
        lines << QObject::tr("tip force, %1: %2 %3")
                     .arg(shown->name, figures(valueNear(shown->wall->points, at)), unitOf(span.forceUnit));
    return lines.join(QLatin1Char('\n'));
}

} // namespace tavrin::ui
