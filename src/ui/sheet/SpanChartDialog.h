// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The span chart dialog: the stress ratio and the tip forces against the length for the last
// calculation's size, with the values at the pointer shown as it moves over either chart, and
// the figures of every curve at the entered length as text (for the keyboard and screen readers).

#include <QDialog>

#include "ui/SheetModule.h"

class QLabel;

namespace tavrin::ui {

class SpanChartDialog : public QDialog {
    Q_OBJECT
public:
    SpanChartDialog(const CalculationSnapshot& snapshot, QWidget* parent = nullptr);

    // Shows the values at `length` (m) under the charts and, at `globalPos`, as a tooltip.
    void showValuesAt(double length, const QPoint& globalPos);

private:
    SpanSeries span_;
    char separator_;
    QLabel* values_;
    QLabel* atEntered_;
};

} // namespace tavrin::ui
