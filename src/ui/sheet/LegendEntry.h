// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPen>
#include <QString>

namespace tavrin::ui {

// An entry of a chart's legend: a pen and its name.
struct LegendEntry {
    QString name;
    QPen pen;
};

} // namespace tavrin::ui
