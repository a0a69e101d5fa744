// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The span chart dialog: the stress ratio and the tip forces against the length for the last
// calculation's size, each under its heading, the tip forces with a legend of every curve, one
// readout of at most three lines for the point under the pointer, and the figures of every curve
// at the entered length as text (for the keyboard and screen readers).

#include <QDialog>

#include "SpanCharts.h"
#include "ui/SheetModule.h"

class QChart;
class QLabel;

namespace tavrin::ui {

class SpanChartDialog : public QDialog {
    Q_OBJECT
public:
    // A window of its own (no parent: the main window can be raised above it).
    explicit SpanChartDialog(const CalculationSnapshot& snapshot);

    // Shows `snapshot`'s charts and figures in place of the ones shown.
    void setSnapshot(const CalculationSnapshot& snapshot);

    // Shows the values at `value` (length, and force or ratio) of `chart` in the readout: the
    // length, the stress ratio and, over the tip-force chart, the tip force of the curve nearest
    // the pointer (else the calculated wall's).
    void showValuesAt(QChart* chart, const QPointF& value);

private:
    SpanSeries span_;
    Figures figures_;
    QWidget* content_ = nullptr; // everything above the Close button
    QChart* forceChart_ = nullptr;
    QLabel* values_ = nullptr;
};

} // namespace tavrin::ui
