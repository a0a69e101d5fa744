// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the calculation sheet of one case says, as blocks: title, the title block and the
// verdict; time, program version, working folder and data files; the eleven entries; the
// sketch; the 27-line report; the span charts; the worked calculation. Every text is measured
// once, here; the charts' heights can be chosen afterwards.

#include <optional>

#include <QString>

#include "BlockLayout.h"
#include "ui/SheetModule.h"

namespace tavrin::ui {

struct SheetContent {
    BlockLayout layout;
    // The two chart pictures (blocks of `layout`), when the sheet has a span chart.
    std::optional<std::size_t> ratioChart, forceChart;
};

// The blocks of the sheet for `snapshot`, for a column `width` pixels wide on `device`, the
// charts `chartMm` tall, its figures in the units of `details`: in US units the entries are
// shown as typed and converted, the results and the verdict converted, the charts in ft and
// lbf; the 27-line report and the worked calculation stay in their own units. The blocks refer to `snapshot`, which
// must outlive them.
SheetContent sheetContent(QPaintDevice* device, double width, const CalculationSnapshot& snapshot,
                          const SheetDetails& details, double chartMm);

// The title block (project, calculation, revision, prepared and checked by, date), each field up
// to three lines: the sheet's and the package's cover.
void addTitleBlock(BlockLayout& layout, const SheetDetails& details);

// The verdict in words and figures (in `units`): the stress ratio, within or over the allowable
// stress, and the minimum length that keeps the bending stress within it.
QString verdictText(const CalculationSnapshot& snapshot, UnitSystem units = UnitSystem::Metric);

// The case in a few words, for the footer of every page: size, wall, material, length (as
// typed, and in feet as well in US units).
QString caseText(const CalculationSnapshot& snapshot, UnitSystem units = UnitSystem::Metric);

// The title block's calculation number and revision, for the footer of every page; empty when
// both are.
QString calculationText(const SheetDetails& details);

} // namespace tavrin::ui
