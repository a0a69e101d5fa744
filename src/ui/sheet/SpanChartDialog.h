// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The span chart dialog: the stress ratio and the tip forces against the length for the last
// calculation's size, each under its heading, the tip forces with a legend of every curve, and
// one readout of at most three lines for the point under the pointer.

#include <QDialog>

#include "ui/SheetModule.h"

class QChart;
class QLabel;

namespace tavrin::ui {

class SpanChartDialog : public QDialog {
    Q_OBJECT
public:
    SpanChartDialog(const CalculationSnapshot& snapshot, QWidget* parent = nullptr);

    // Shows the values at `value` (length, and force or ratio) of `chart` in the readout: the
    // length, the stress ratio and, over the tip-force chart, the tip force of the curve nearest
    // the pointer (else the calculated wall's).
    void showValuesAt(QChart* chart, const QPointF& value);

private:
    SpanSeries span_;
    char separator_;
    QChart* forceChart_ = nullptr;
    QLabel* values_;
};

} // namespace tavrin::ui
