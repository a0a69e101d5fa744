// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The span chart dialog: the stress ratio and the tip forces against the length for the last
// calculation's size, each under its heading, the tip forces with a legend of every curve, one
// readout of at most three lines for the point under the pointer, and the figures of every curve
// at the entered length as text (for the keyboard and screen readers). A box above the charts
// shows them in metric or in US customary units.

#include <QDialog>

#include "SpanCharts.h"
#include "ui/SheetModule.h"

class QChart;
class QComboBox;
class QLabel;
class QVBoxLayout;

namespace tavrin::ui {

class SpanChartDialog : public QDialog {
    Q_OBJECT
public:
    // A window of its own (no parent: the main window can be raised above it), first in `units`.
    SpanChartDialog(const CalculationSnapshot& snapshot, UnitSystem units);

    // Shows `snapshot`'s charts and figures in place of the ones shown, in the units shown.
    void setSnapshot(const CalculationSnapshot& snapshot);
    // Shows the charts in `units` (as the units box does), replacing what was shown.
    void showUnits(UnitSystem units);
    QComboBox* unitsBox() const { return unitsBox_; }

    // Shows the values at `value` (length, and force or ratio) of `chart` in the readout: the
    // length, the stress ratio and, over the tip-force chart, the tip force of the curve nearest
    // the pointer (else the calculated wall's).
    void showValuesAt(QChart* chart, const QPointF& value);

private:
    SpanSeriesSource source_;
    SpanSeries span_;
    Figures figures_;
    QComboBox* unitsBox_;
    QVBoxLayout* layout_;
    QWidget* charts_ = nullptr; // the charts and their texts, in the units shown
    QChart* forceChart_ = nullptr;
    QLabel* values_ = nullptr;
};

} // namespace tavrin::ui
