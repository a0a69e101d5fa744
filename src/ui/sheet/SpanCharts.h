// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two charts of the span chart, drawn from the span series that the core computed: the
// stress ratio against the length, and each wall's tip force against the length. The dialog and
// the calculation sheet show the same charts.

#include <QString>

#include "table/SpanSeries.h"

class QChart;

namespace tavrin::ui {

// A number with three decimals and the calculation's decimal separator.
QString decimalText(double value, char separator);

// The stress ratio (%) against the length (m): the curve, the 100 % line with the over-stressed
// region above it shaded, and the entered and the minimum length marked. A new chart, the
// caller's to own.
QChart* stressRatioChart(const SpanSeries& span, char separator);

// The tip force (kgf) against the length (m), one curve per wall that could be calculated, with
// the entered length marked. A new chart, the caller's to own.
QChart* tipForceChart(const SpanSeries& span, char separator);

// What the charts show at the sampled length nearest `length`: the length, the stress ratio and
// each wall's tip force, one a line; empty when the series hold no points.
QString valuesAtLength(const SpanSeries& span, double length, char separator);

} // namespace tavrin::ui
