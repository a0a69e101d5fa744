// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two charts of the span chart, drawn from the span series that the core computed: the
// stress ratio against the length, and each wall's tip force against the length. The dialog and
// the calculation sheet show the same charts.

#include <vector>

#include <QPen>
#include <QString>

#include "LegendEntry.h"
#include "table/SpanSeries.h"
#include "ui/SheetModule.h"

class QChart;

namespace tavrin::ui {

// How the charts write a figure: as every view writes one (the snapshot's formatFigure), with
// the calculation's decimal separator, which the axes' numbers use too.
struct Figures {
    std::string (*format)(long double value, char separator) = nullptr;
    char separator = '.';
    QString operator()(double value) const;
};
Figures figuresOf(const CalculationSnapshot& snapshot);

// One curve of the tip-force chart: the walls of the size that name the same pipe (an
// identification, its schedule, its thickness) share one. Named by its identifications and
// schedules, or by its thickness in mm when it has no other name.
struct ForceCurve {
    QString name;
    const WallSpan* wall = nullptr; // the first of its walls, whose points it draws
    bool calculated = false;        // it is the calculated wall's
    QPen pen;
};

// The curves in the order of their wall thickness, thinnest first, each in a colour of its own
// (neighbours far apart on the colour circle), the calculated wall's drawn wider.
std::vector<ForceCurve> tipForceCurves(const SpanSeries& span);

// The tip-force chart's legend: every curve, thinnest first, then the entered length.
std::vector<LegendEntry> tipForceLegend(const SpanSeries& span, const Figures& figures);

// The charts' titles, which the dialog and the sheet show as headings.
QString stressRatioTitle(const SpanSeries& span);
QString tipForceTitle(const SpanSeries& span);

// The stress ratio (%) against the length (in the series' length unit): the curve, the 100 % line with the
// over-stressed region above it shaded, and the entered and the minimum length marked. A new chart, the caller's to
// own.
QChart* stressRatioChart(const SpanSeries& span, const Figures& figures);

// The tip force against the length, in the series' units, the curves of tipForceCurves, with the entered
// length marked and, where the calculated wall's curve meets it, a ring labelled with the
// curve's name (a scatter series named by enteredWallMarkName). The y range follows the curves
// at the entered length. Its legend is tipForceLegend, drawn beside it by the dialog and the sheet (a
// chart's own legend cuts long lists off). A new chart, the caller's to own.
QChart* tipForceChart(const SpanSeries& span, const Figures& figures);

// Spaces the ticks of `chart`'s value axes for the plot area it has now: at most ten steps of
// 1, 2, 2.5 or 5 times a power of ten, and fewer where the plot is too short or too narrow for
// that many labels, so that no label is cut short to fit ("…"). Called again whenever the plot
// area changes size.
void fitTicksToPlot(QChart* chart);

// The name of the ring that marks the calculated wall's curve.
QString enteredWallMarkName(const ForceCurve& curve);

// What the charts show at the sampled length nearest `length`, in at most three lines: the
// length, the stress ratio, and the tip force of curve `curve` of tipForceCurves (the
// calculated wall's when `curve` is out of range). Empty when the series hold no points.
QString valuesAtLength(const SpanSeries& span, double length, const Figures& figures, int curve = -1);

} // namespace tavrin::ui
